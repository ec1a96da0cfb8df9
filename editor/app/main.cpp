// recbench, the record editor: recbench [data file].
#include <QApplication>
#include <csignal>

#include "app.h"

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);  // a file-size limit fails the write, with a message
    QApplication application(argc, argv);
    return recbench::RunProgram(argc, argv);
}
