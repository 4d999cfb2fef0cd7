#pragma once
// Palettes, font databases and font metrics need a GUI application object;
// a bare core application (or none) gets fixed fallbacks instead.
#include <QCoreApplication>
#include <QGuiApplication>

inline bool HaveGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
