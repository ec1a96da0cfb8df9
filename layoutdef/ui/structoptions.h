// The C-structure option pages (templates 146 input, 148 output) and the
// sheet that holds them: the size of int and the structure alignment with
// which a C header is analysed, for each side of the layout.
#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace hvl {

// One page: integer size (0 long, 1 short) and alignment index (0 to 4:
// 1, 2, 4, 8 or 16 bytes).
class CStructOptionPage : public QWidget {
    Q_OBJECT
  public:
    CStructOptionPage(int templateId, int integerSize, int alignment, QWidget* parent = nullptr);
    // The page's choices, taken into the stored values on OK.
    void Apply();
    int integerSize;
    int alignment;

  private:
    QRadioButton *long_, *short_;
    QComboBox* list_;
};

class CStructOptionSheet : public QDialog {
    Q_OBJECT
  public:
    // in and out: {integer size, alignment index} of each side, changed on OK.
    CStructOptionSheet(int* in, int* out, QWidget* parent = nullptr);
    void accept() override;
    CStructOptionPage* Page(int index) const { return pages_[index]; }

  private:
    CStructOptionPage* pages_[2];
    int *in_, *out_;
};

}  // namespace hvl
