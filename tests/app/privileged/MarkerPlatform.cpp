// The platform "tunevanemarker". It is no platform integration, so Qt goes on to the next one named.
#include <QObject>

class MarkerPlatform : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "marker.json")
};

#include "MarkerPlatform.moc"
