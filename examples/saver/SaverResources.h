#pragma once
// Resource ids of the demo screensaver, shared by the resource script and the code.

// Change this to rename the screensaver: it is the text the saver draws, the caption of its box and
// the name the Display control panel lists (string 1 of a .scr).
#define SAVER_TITLE "Demo Saver"

// Icons in this order, so that icon index 0 is the saver, 1 the uninstall shortcut's and 2 the
// configure shortcut's icon (the setup program's shortcuts pick them by index).
#define IDI_SAVER 100
#define IDI_UNINSTALL 101
#define IDI_CONFIGURE 102

#define IDS_DESCRIPTION 1

#define IDD_ABOUT 200
#define IDC_ABOUT_ICON 201
#define IDC_ABOUT_TITLE 202
#define IDC_ABOUT_TEXT 203
