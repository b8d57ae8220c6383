#pragma once

#include "controls/form.h"
#include "ui_Unit4.h"

class TForm4 : public Form, public Ui::TForm4 {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

public Q_SLOTS:
    void Button1Click();
};

extern TForm4* Form4;
