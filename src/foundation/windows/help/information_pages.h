#pragma once

// The information pages: rich-text pages of the Help_p folder shown in the window
// "Informazioni" (TFormVisMes) with print, zoom and clickable links; and the paths of the
// product documents kept beside them.

#include "foundation/windows/modal_window.h"

#include <QString>

class QPushButton;
class QTextBrowser;
class QToolButton;

namespace qo {

// Opens the page of the topic (3 telephone support, 7 uninstalling, 8 use from a USB stick,
// 9 licence terms). A missing page shows the message as an error (or the path followed by
// " non trovato" when the message is empty) and no window.
void MostraPaginaInfo(int argomento, const QString& messaggio);
// Full path of the topic's page; empty for a topic without a page.
QString NomeFileInfo(int argomento);
QString PercorsoCaratteristiche();
QString PercorsoManualePdf();
// The list of the latest updates "s_Aggior.rtf": in the Help_p folder, else beside the program.
QString PercorsoFileAggiornamenti();

class TFormVisMes : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormVisMes(QWidget* genitore = nullptr);

  QTextBrowser* RichEdit1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QToolButton* SpeedButton_Ridc;
  QToolButton* SpeedButton_Ingr;
  int Zoom = 100;

  // Loads the page; false, after the message, when the file does not exist. A damaged page
  // is shown as far as it could be read, after a warning.
  bool CaricaFileInfo(const QString& percorso, const QString& messaggio);
  void ImpostaZoom(int percento);
  void BitBtn2Click();
};

}  // namespace qo
