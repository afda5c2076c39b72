// Open Data: a chosen data file opened in the spreadsheet program.
#pragma once

int excel_open(int panel, int control, int event, void* callbackData, int eventData1,
               int eventData2);
