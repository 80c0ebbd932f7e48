#include <QGuiApplication>
#include <gtest/gtest.h>
#include "sandbox.h"

// The main of the data and rule tests: no widgets. A QGuiApplication all the same, offscreen,
// because the database the tool creates holds status pictures drawn with a font.
int main(int argc, char** argv) {
    // Made before Qt reads where the home and the user's folders are.
    testsupport::Sandbox sandbox;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return sandbox.verdict(RUN_ALL_TESTS());
}
