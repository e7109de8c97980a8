#pragma once
// What a pupil must not do alone: while a teacher's PIN is set, the guarded
// commands ask for it first. And setting or taking away the PIN itself.

// True when the command may go ahead: no PIN is set, or the right one was
// typed. A wrong PIN, a cancel, a running lock or a damaged PIN file says no
// (with a message, except for the cancel).
bool teacher_allows();

// The title screen's "せんせいのかぎ": sets a PIN when there is none; with
// one set, asks for it and offers to take it away.
void change_teacher_lock();
