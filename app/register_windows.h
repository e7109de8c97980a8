#pragma once
// Every window's factory, registered with the navigator by the program at
// start-up (and by the tests, a folder's windows at a time).

// All the windows.
void register_all_windows();

// The windows of one folder.
void register_title_windows();
void register_editor_windows();
void register_reading_windows();
void register_writing_windows();
void register_results_windows();
