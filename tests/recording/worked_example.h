// The measured data file of the worked example: a cyclic recording in DC x1 and mT, two rows
// (a cyclic 12.3 mT and a trigger -4.5 mT).
#pragma once

namespace recording_test {

inline const char* const kWorkedExample = "QV-538max Tesla Meter measured data file,\n"
                                          "*********************************************,\n"
                                          "Start Time:,2024.03.05 14:07,\n"
                                          "Unit:,  mT[milli-Tesla],\n"
                                          "Mode:, DCx1,\n"
                                          "Record Cycle:,60.0 [SEC],\n"
                                          "Data Counts:,2,\n"
                                          "Measured Time:,1 [Min] 0 [Sec],\n"
                                          "Peak value:, [N]15.2 [mT], \n"
                                          "Judgment:,enable,\n"
                                          "Jud.min:,10.0 [mT],Jud.max:,20.0 [mT],\n"
                                          "Determine, POL.:, +(N)-(S),\n"
                                          "***********************************,\n"
                                          "[No.],[Polarity],[value-mT],[Judgment],[Mark],\n"
                                          " 1, N , 12.3 , OK ,    ,\n"
                                          " 2, S , -4.5 , NG , T ,\n";

} // namespace recording_test
