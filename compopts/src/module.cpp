// The shared library carries the modules of compopts_core whole.
