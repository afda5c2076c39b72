// Held in place until the judgement and the trigger capture are built.
#include "judgement/judgement.h"

void Judge_Area_set(uint8_t) {}
void Trigger_exe_fun() {}

int trigger_fun(int, int, int, void*, int, int) {
    return 0;
}
int Judge_Init(int, int, int, void*, int, int) {
    return 0;
}
int Buzer_Onoff_Set(int, int, int, void*, int, int) {
    return 0;
}
int Judge_max_min1(int, int, int, void*, int, int) {
    return 0;
}
int Judge_max_min2(int, int, int, void*, int, int) {
    return 0;
}
int Judge_Select1(int, int, int, void*, int, int) {
    return 0;
}
int Judge_Select2(int, int, int, void*, int, int) {
    return 0;
}
