/*
 * Streams the XML once with a stack of the open groups' strokes, and counts each path under the
 * innermost one.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>

// The stroke colour of every <path> of an SVG document, counted; Error
// learns why the document does not parse.
inline std::map<QString, int> PathStrokes(const QByteArray& Svg, QString& Error) {
  std::map<QString, int> strokes;
  QXmlStreamReader xml(Svg);
  QStringList groupStrokes;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
      const QString stroke = xml.attributes().value(QLatin1String("stroke")).toString();
      // A group without a stroke takes its parent's, so each start pushes one entry for its end to
      // pop.
      groupStrokes.push_back(stroke.isEmpty() && !groupStrokes.isEmpty() ? groupStrokes.back()
                                                                         : stroke);
    } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
      groupStrokes.pop_back();
    } else if (xml.isStartElement() && xml.name() == QLatin1String("path")) {
      // Paths outside any group count under the empty key.
      ++strokes[groupStrokes.isEmpty() ? QString() : groupStrokes.back()];
    }
  }
  // On success Error stays untouched; on failure the earlier counts are still returned.
  if (xml.hasError()) Error = xml.errorString();
  return strokes;
}
