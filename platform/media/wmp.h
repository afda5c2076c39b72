// The media-player calls of the system: one small player object per panel control.
//
// Calls on an object handle of 0 or of no player fail with a negative result and do nothing.
#pragma once

using CAObjHandle = int;
struct ERRORINFO; // error information records are not filled here; pass nullptr

enum { WMP_STATE_PLAYING = 3 };

// The object behind an ActiveX control: > 0 into *handle, or a negative result with 0.
int GetObjHandleFromActiveXCtrl(int panel, int control, CAObjHandle* handle);
int WMPLib_IWMPPlayer4SetuiMode(CAObjHandle player, ERRORINFO* error, const char* mode);
int WMPLib_IWMPPlayer4SetstretchToFit(CAObjHandle player, ERRORINFO* error, int on);
int WMPLib_IWMPSettingsGetvolume(CAObjHandle settings, ERRORINFO* error, long* volume);
int WMPLib_IWMPSettingsSetvolume(CAObjHandle settings, ERRORINFO* error, long volume);
// Setting the URL starts playing that file (a path relative to the resource folder, or absolute).
int WMPLib_IWMPPlayer4SetURL(CAObjHandle player, ERRORINFO* error, const char* url);
int WMPLib_IWMPPlayer4GetplayState(CAObjHandle player, ERRORINFO* error, long* state);
int WMPLib_IWMPPlayer4close(CAObjHandle player, ERRORINFO* error);
