# Strings, objects, exceptions, time and GUIDs of the framework stand-in.
set(AFX_CORE_SOURCES
)
set(AFX_CORE_TESTS
)
