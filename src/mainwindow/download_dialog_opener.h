#pragma once

class fMain;

namespace tavex::mainwindow {

// Lets the service menu and the hidden gesture open the firmware download dialog for the opened
// device (modal from the menu, beside the window from the gesture), bring an open one forward
// instead of opening a second, and the shutdown close it.
void InstallDownloadDialog(fMain& window);

}  // namespace tavex::mainwindow
