// The dialog library carries the modules of compopts_ui whole.
