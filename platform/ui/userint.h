// User-interface calls of the system: panels, controls, the event loop and popups.
//
// Everything runs on the one user-interface thread. Functions that return int give 0 (or a
// handle) on success and a negative code on failure; the codes are those of UiError.
#pragma once

#include "platform/ui/callbacks.h"
#include "platform/util/path_size.h"

#include <string>
#include <vector>

enum UiError {
    UIE_NO_FRONTEND = -1,
    UIE_BAD_PANEL = -2,
    UIE_BAD_CONTROL = -3,
    UIE_BAD_ATTRIBUTE = -4,
    UIE_BAD_TYPE = -5,
    UIE_LOAD_FAILED = -6,
    UIE_UNKNOWN_CALLBACK = -7,
    UIE_BAD_PATH = -8,
    UIE_SYSTEM_CLOSING = -9, // the system is ending the program: no popup or dialog can wait
};

// Events delivered to callbacks.
enum {
    EVENT_COMMIT = 1,
    EVENT_RIGHT_CLICK = 5,
    EVENT_KEYPRESS = 7,
    EVENT_CLOSE = 11,
    EVENT_TIMER_TICK = 15,
};

// Key codes of EVENT_KEYPRESS (eventData1): a function key is its number shifted left by 8,
// a modifier adds its own bit.
enum {
    VAL_F9_VKEY = 0x0900,
    VAL_SHIFT_MODIFIER = 0x00010000,
    VAL_MENUKEY_MODIFIER = 0x00020000, // Ctrl
    VAL_ALT_MODIFIER = 0x00040000,
    // Keys the run-time never reported; each keeps a chord from reading as the bare key.
    VAL_META_MODIFIER = 0x00080000,  // Super
    VAL_ALTGR_MODIFIER = 0x00100000, // AltGr (the group switch)
};

// Control and panel attributes.
enum {
    ATTR_DIMMED = 1,
    ATTR_TEXT_COLOR = 2,
    ATTR_CMD_BUTTON_COLOR = 3,
    ATTR_CTRL_MODE = 4,
    ATTR_ENABLED = 5, // timer running
    ATTR_INTERVAL = 6,
    ATTR_MIN_VALUE = 7,
    ATTR_MAX_VALUE = 8,
    ATTR_INCR_VALUE = 9,
    ATTR_PRECISION = 10,
    ATTR_LABEL_TEXT = 11,
    ATTR_VISIBLE = 12,
    ATTR_TOP = 20,
    ATTR_LEFT = 21,
    ATTR_HEIGHT = 22,
    ATTR_WIDTH = 23,
    ATTR_TITLE = 24,
    ATTR_BACKCOLOR = 25,
    ATTR_IMAGE_FILE = 26,   // picture button: its image, a path as DisplayImageFile takes it
    ATTR_IGNORED_700 = 700, // carries no meaning here; accepted and ignored
};

// Values of ATTR_CTRL_MODE.
enum { VAL_NORMAL = 0, VAL_INDICATOR = 1, VAL_HOT = 2 };

// Run-time start-up: 0 when no front end is installed, 1 otherwise.
int InitCVIRTEEx(int instance, char* argv[], int reserved);
// Accepted and ignored: the attribute codes that reach it carry no meaning here.
int SetSystemAttribute(int attribute, int value);

// Loads panel `panelNumber` of an embedded panel description; the handle (> 0) or a negative
// UiError. Fails when the description names a callback that the callback table lacks. The
// panel stands centred on the screen, never above or left of its top-left corner.
int LoadPanel(int parent, const char* file, int panelNumber);
// UIE_NO_FRONTEND without a front end (the panel stays as it is), UIE_BAD_PANEL for an unknown
// handle.
int DisplayPanel(int panel);
int DiscardPanel(int panel);

// Runs the event loop; returns once QuitUserInterface was called and the callback that called
// it has returned.
int RunUserInterface();
int QuitUserInterface(int code);

// Values. A numeric holds the value written last (by the program or the operator) wherever its
// range admits it, else the nearest bound; a later range that admits it brings it back. A range
// whose maximum lies below its minimum admits every value.
int SetCtrlVal(int panel, int control, const char* text);
int SetCtrlVal(int panel, int control, int value);
int SetCtrlVal(int panel, int control, double value);
int GetCtrlVal(int panel, int control, int* value);
int GetCtrlVal(int panel, int control, float* value);
int GetCtrlVal(int panel, int control, double* value);

// UIE_BAD_ATTRIBUTE for a code the control lacks (ATTR_ENABLED belongs to timers,
// ATTR_IMAGE_FILE to picture buttons), UIE_BAD_TYPE for a value of the wrong type; an int also
// sets a floating-point attribute. An image file that cannot be read gives UIE_LOAD_FAILED and
// leaves the image shown.
int SetCtrlAttribute(int panel, int control, int attribute, int value);
int SetCtrlAttribute(int panel, int control, int attribute, double value);
int SetCtrlAttribute(int panel, int control, int attribute, const char* value);
int GetCtrlAttribute(int panel, int control, int attribute, int* value);
int GetCtrlAttribute(int panel, int control, int attribute, double* value);

int SetPanelAttribute(int panel, int attribute, int value);
int SetPanelAttribute(int panel, int attribute, const char* value);
int GetPanelAttribute(int panel, int attribute, int* value);

// Shows an image file (a path relative to the resource folder, or absolute) in a picture control.
int DisplayImageFile(int panel, int control, const char* path);

// Modal popup; returns when the operator has closed it. While the system ends the program it
// writes the title and the message to stderr as one line instead, and returns at once.
int MessagePopup(const char* title, const char* message);
// 1 while the system ends the program (a close signal): no popup or dialog can wait; else 0.
int SystemClosing();

// Button labels of FileSelectPopup, and its results.
enum { VAL_OK_BUTTON = 0, VAL_SAVE_BUTTON = 1, VAL_SELECT_BUTTON = 2, VAL_LOAD_BUTTON = 3 };
enum { VAL_NO_FILE_SELECTED = 0, VAL_EXISTING_FILE_SELECTED = 1, VAL_NEW_FILE_SELECTED = 2 };
// Modal file dialog. VAL_EXISTING_FILE_SELECTED or VAL_NEW_FILE_SELECTED with the chosen full
// path in `pathName` (at most MAX_PATHNAME_LEN - 1 characters and the terminator), 0 when the
// operator cancelled, a negative UiError on failure (then `pathName` is untouched);
// UIE_SYSTEM_CLOSING, without a dialog, while the system ends the program. The dialog opens in
// the default folder when it names one, else in the folder a file dialog of this program last
// used, else the documents folder, else the home folder; a chosen path's folder is kept for
// later dialogs.
int FileSelectPopup(const char* defaultDirectory, const char* defaultFileSpec,
                    const char* fileTypeList, const char* title, int buttonLabel,
                    int restrictDirectory, int restrictExtension, int allowCancel,
                    int allowMakeDirectory, char* pathName);

// The folders where a file may go when no dialog can ask, best first: the one a file dialog with
// this default folder opens in, then the documents folder, then the home folder. Only folders
// that exist; the same folder may come twice. May be empty.
std::vector<std::string> GetFileSelectFolders(const char* defaultDirectory);

// Moves the keyboard focus to a control.
int SetActiveCtrl(int panel, int control);
// Height and width of the screen that shows the window.
int GetScreenSize(int* height, int* width);
