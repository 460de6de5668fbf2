#pragma once

// The about window "Versione" (TAboutBox): version and date of the program, the maker's
// contacts and links, the manual, the remote assistance and the choice whether the window
// opens at every start.

#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qo {

// The program's version string; TestoVersione takes its five characters from the third.
inline const QString StringaVersioneProgramma = QStringLiteral("v 3.0.8 del 15/04/2024");
extern QString TestoVersione;
// Puts TestoVersione back to its start value (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoInformazioni();

// Addresses the window opens.
inline const QString IndirizzoSitoProduttore = QStringLiteral("https://www.example.com/quillbright/");
inline const QString IndirizzoAggiornamenti =
    QStringLiteral("https://www.example.com/quillbright/aggiornamenti/");
inline const QString IndirizzoVideoCorsi = QStringLiteral("https://www.example.com/quillbright/video/");
inline const QString EmailProduttore = QStringLiteral("info@example.com");

// Shows the window; afterwards VersioneAllAvvioOk takes the state of its start-up box.
void MostraVersione();
// The comment line: TestoVersione + " - Aggiornata al " + the program date.
QString CommentoVersione();
// The video-course page in the browser.
void ApriVideoCorsi();

class TAboutBox : public FinestraModale {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* genitore = nullptr);

  QLabel* ProductName;
  QLabel* Comments;
  QLabel* Label_acq;
  QLabel* Label4;
  QLabel* Label9;
  QLabel* Label8;
  QLabel* Label_News;
  QPushButton* Button1_YouTube;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;
  QPushButton* JvXPButton1;
  QPushButton* Button_Es;

  void Label8Click();
};

}  // namespace qo
