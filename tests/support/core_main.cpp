#include <QGuiApplication>
#include <gtest/gtest.h>

// The main of the data and rule tests: no widgets. A QGuiApplication all the same, offscreen,
// because the database the tool creates holds status pictures drawn with a font.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
