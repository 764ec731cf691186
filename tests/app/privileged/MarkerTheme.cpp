// The theme of the offscreen platform, which Qt looks for among the theme plugins before using its
// own. It is no theme, so Qt goes on to its own.
#include <QObject>

class MarkerTheme : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE "offscreen.json")
};

#include "MarkerTheme.moc"
