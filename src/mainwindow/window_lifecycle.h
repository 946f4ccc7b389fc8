#pragma once
#include <QPointer>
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

    // Commands of the window under way (WindowProcedure), nested ones counted.
    int Procedures = 0;
    // Set when the host hid the window while a command was under way; it is hidden when that is done.
    bool HideDeferred = false;
};

// One command of the window from its start to its end: its questions, the save the user chose there,
// the load and the reports; also the service menu with its dialogs, and a command of the firmware
// download dialog (a download's run above all). While one is under way no other command starts, a
// host device command is refused, and the host's hide and end of the plug-in wait: when the outermost
// one ends, a hide the host asked for meanwhile is done and a deferred EndPlugIn runs. The outermost
// one begins with EndUserEdit.
class WindowProcedure {
  public:
    explicit WindowProcedure(fMain& window);
    ~WindowProcedure();
    WindowProcedure(const WindowProcedure&) = delete;
    WindowProcedure& operator=(const WindowProcedure&) = delete;

  private:
    fMain& window_;
};

// A box or dialog of the window open while it waits for the user, whoever showed it (a panel's error
// box, an input error at the end of an edit, the About box, a file dialog): for the host it counts as
// a command of the window, so a device command is refused and the host's hide and end wait until it
// is answered. It ends no edit (the end of an edit may be what shows it), and an end of the plug-in
// asked for meanwhile runs from its timer, once the code that showed the box has returned: that code
// goes on with the device it showed the box for.
class WindowBox {
  public:
    // Without a window (gone already) nothing is counted.
    explicit WindowBox(fMain* window);
    ~WindowBox();
    WindowBox(const WindowBox&) = delete;
    WindowBox& operator=(const WindowBox&) = delete;

  private:
    QPointer<fMain> window_;  // a window gone meanwhile has nothing left to count
};

// Ends the user's edit of the window's focused box, so that what it holds is stored in its final form
// before a command reads, saves or replaces the values: every command of the window (WindowProcedure),
// a tree click and a language switch run it first.
void EndUserEdit(fMain& window);

// True while a save, a load or another procedure holds the window busy, or a command of the window
// is under way (a question or report of it may be open): no command starts then.
bool CommandsRefused(const fMain& window);

// The window's visibility as the host sets and reads it. A hide asked for while a command of the
// window is under way is done when the command has ended; until then the host reads the window as
// hidden, and a show cancels the pending hide.
bool VisibleForHost(const fMain& window);
void SetVisibleForHost(fMain& window, bool visible);

// The two questions asked before the window closes, the program exits or the next device opens,
// inside the caller's WindowProcedure: with an invalid value pending (TreeView1 disabled) the "cannot
// be saved" box; otherwise, with unsaved changes, whether to save them now (Yes saves). False when
// the save was asked for but could not run or LNS refused a value, so the caller stops and nothing is
// lost.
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
// is skipped. A second call does nothing. Asked for while a save, a load, an opening, a service
// procedure or a command of the window with its questions runs (the host released its last object
// meanwhile), it runs when that has finished, so nothing works on a closed network or a cleared model
// and the user's answer still counts. Meanwhile the window is hidden at once, unless a command of the
// window is under way (its open question stays in view).
void EndPlugIn(fMain& window);

// Runs an EndPlugIn that waited for a procedure, once none runs any more; nothing otherwise. The
// commands call it when their procedure is done; a timer catches any other procedure.
void RunDeferredEnd(fMain& window);

}  // namespace tavex::mainwindow
