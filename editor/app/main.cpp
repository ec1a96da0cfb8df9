// recbench, the record editor: recbench [data file].
#include <QApplication>

#include "app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return recbench::RunProgram(argc, argv);
}
