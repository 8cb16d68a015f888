// An empty translation unit for areas whose sources come from their sub-folders.
