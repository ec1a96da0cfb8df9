// Remote control through the tool manager: the program registers under the
// tool class "DATA-KWHV" with the messaging library toolmsg (found through
// the machine value Product_Directory of SOFTWARE\Vantrel\Benchmoor\QGX),
// announces its state and answers START, STOP, NORMALIZE, MINIMIZE and
// MAXIMIZE; window and stop commands are refused with STATUS BUSY while it is
// busy. Without the library the program runs unlinked and says nothing.
#pragma once

class QWidget;

namespace recshift {

// 1 registered, 0 not.
int HVRegisterToolManager(QWidget* mainWindow);
// 1 when the channel was closed with a non-zero result, else 0.
int HVEndToolManager();
void HVSetToolReady(bool busy);
// Whether a messaging call was made since the last registration began.
bool HVToolManagerCalled();

}  // namespace recshift
