// libvtxapp is assembled from the object libraries of every area; this file only
// gives the shared library a translation unit of its own.
