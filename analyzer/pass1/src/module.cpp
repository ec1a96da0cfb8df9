// The shared library carries the modules of anapass1_core whole.
