#pragma once

#include "controls/form.h"
#include "ui_Unit6.h"

class TForm6 : public Form, public Ui::TForm6 {
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);

public Q_SLOTS:
    void Button1Click();
};

extern TForm6* Form6;
