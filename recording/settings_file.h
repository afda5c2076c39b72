// The judgement settings file on drive C:, read at start-up and written at close.
#pragma once

void SetValue_Load();
void SetValue_Save();
