// Handlers of the window that have no behaviour yet. Each one moves to the
// folder of its part of the program when that part is written; delete its
// line here then.
#include "ui/Unit1.h"

void TForm1::Button2Click() {}
void TForm1::FormActivate() {}
void TForm1::ScrollBar1Change() {}
void TForm1::Button1Click() {}
void TForm1::FormCreate() {}
void TForm1::ScrollBar2Change() {}
void TForm1::ScrollBar4Change() {}
void TForm1::ScrollBar3Change() {}
void TForm1::CheckBox1Click() {}
void TForm1::Button6Click() {}
void TForm1::Button4Click() {}
void TForm1::Button5Click() {}
void TForm1::UpDown1Click(UpDownButton) {}
void TForm1::CheckBox2Click() {}
void TForm1::Button7Click() {}
void TForm1::Button3Click() {}
void TForm1::RadioButton1Click() {}
void TForm1::RadioButton2Click() {}
void TForm1::RadioButton3Click() {}
void TForm1::RadioButton4Click() {}
void TForm1::RadioButton5Click() {}
void TForm1::UpDown2Click(UpDownButton) {}
