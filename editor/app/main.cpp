// recbench, the record editor: recbench [data file].
#include <QApplication>

#include "app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    recbench::CMainApp app;
    if (!app.InitInstance(argc, argv)) return 1;
    const int rc = application.exec();
    return app.ExitInstance(rc);
}
