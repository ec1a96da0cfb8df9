// The print preview window: the platform's preview of the job's pages with
// the editor's bar (dialog 113): Print (57607), Previous (58115), Next
// (58114), Zoom In (58117), Zoom Out (58118), Setup (156) and Close
// (58112), each button named by its id. The window owns the preview's
// printer; whoever opens it draws the pages on paintRequested.
#pragma once

#include <QWidget>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace editor {

class ClPrintPreview : public QWidget {
    Q_OBJECT
  public:
    ClPrintPreview(std::unique_ptr<QPrinter> printer, QWidget* parent = nullptr);
    ~ClPrintPreview() override;
    QPrintPreviewWidget* View() const { return view_; }
    QPrinter* Printer() const { return printer_.get(); }
    // Closes the window; closed() follows once.
    void ClosePreview();

  signals:
    void paintRequested(QPrinter* printer);
    void printRequested();
    void setupRequested();
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Turn(int delta);

    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* view_ = nullptr;
    QPushButton* previous_ = nullptr;
    bool closed_ = false;
};

}  // namespace editor
