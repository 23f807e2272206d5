#pragma once
// Work that runs beside the window's thread while the window is being built: it
// gives that thread precedence, so that on a processor or two the window is built
// at full speed and the readings take the time it leaves.
namespace editor {

// Lowers the calling thread's scheduling priority a few steps (a higher nice
// value); threads it starts inherit it. Within the session's own scheduling
// group, so other programs do not gain from it. Does nothing where the system
// refuses.
void yieldPrecedenceToTheWindow();

// Gives the calling thread only the time that no other thread of the system wants
// (SCHED_IDLE), for work that may wait until the window stands and nothing else
// runs. Does nothing where the system refuses.
void runOnlyWhenIdle();

}  // namespace editor
