// The controller driver module. Its entry points are bound by name by the program.
