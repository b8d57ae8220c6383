#include "forms/Unit3.h"

#include "forms/Unit1.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : Form(parent) {
    setupUi(this);
}

void TForm3::Button1Click() {
    Form1->Show();
    Close();
}
