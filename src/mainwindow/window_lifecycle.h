#pragma once
#include <functional>

class fMain;
class QWidget;

namespace tavex::mainwindow {

// How a close of the window came about: the user (title-bar button, system menu) or the program.
enum class UnloadMode { User = 0, Code = 1 };

// Ends the process; implemented by the program that runs the window. Without one the window leaves
// the event loop.
class ProcessEnd {
  public:
    virtual ~ProcessEnd() = default;
    virtual void EndProcess() = 0;
};

// Closes an open firmware-download dialog (its exit button); given to the window by the dialog's
// opener. Without one the dialog is closed.
class DownloadDialogCloser {
  public:
    virtual ~DownloadDialogCloser() = default;
    virtual void CloseDownloadDialog(QWidget& dialog) = 0;
};

// The end of the process and the steps of it that belong to other parts. Unset steps are skipped;
// an unset EndProcess leaves the event loop.
struct WindowLifecycle {
    // True when the host started the process as its server, not stand-alone.
    bool StartedAsServer = false;

    // Set once EndPlugIn has begun: no question is asked after that, LNS is being closed.
    bool Ending = false;
    // Set when EndPlugIn was asked for while a procedure ran; it runs once the procedure is done.
    bool EndDeferred = false;
    // Set when EndProcess has run.
    bool ProcessEnded = false;
};

// True while a save, a load or another procedure holds the window busy: no command starts then.
bool CommandsRefused(const fMain& window);

// The two questions asked before the window closes or the program exits: with an invalid value
// pending (TreeView1 disabled) the "cannot be saved" box; otherwise, with unsaved changes, whether to
// save them now (Yes saves). False when the save was asked for but could not run, so the caller stops
// and nothing is lost.
bool AskCloseQuestions(fMain& window);

// The window's query-unload: the questions (not after EndPlugIn began), then, for a close by the user
// while plug-in objects are alive, the window is only hidden. True when the unload is cancelled.
bool QueryUnload(fMain& window, UnloadMode mode);

// The window's unload: every other top-level window is closed, the LNS objects are released and
// closed, and the process ends.
void UnloadWindow(fMain& window);

// The Exit command: the close questions, the question about directors still using the plug-in, then
// EndPlugIn. Refused while busy.
void ExitCommand(fMain& window);

// Hides the window, closes an open download dialog, releases the device, closes system, network and
// object server, unloads the window and ends the process. Every step runs on its own; a failing one
// is skipped. A second call does nothing. Asked for while a save, a load, an opening or a service
// procedure runs (the host released its last object meanwhile), it only hides the window and runs
// when the procedure has finished, so the procedure never works on a closed network or a cleared
// model.
void EndPlugIn(fMain& window);

// Runs an EndPlugIn that waited for a procedure, once none runs any more; nothing otherwise. The
// commands call it when their procedure is done; a timer catches any other procedure.
void RunDeferredEnd(fMain& window);

}  // namespace tavex::mainwindow
