#pragma once

// The parts of the "Parametri" page that the exports of a grid and of field specifications
// share: the items of the delimiter and of the text qualifier, the filter of the file choice
// (constants), and the buttons that choose the export file and its folder into the name and
// folder boxes.

#include "exchange/text_export_settings.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

// "File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*".
inline const QString FiltroFileEsportazione =
    QStringLiteral("File Dati|*.txt;*.csv|File testo|*.txt|File csv|*.csv|Tutti i file|*.*");

// The items of the field delimiter ("niente", ", virgola", ... "invio"), in the order of the
// stored index.
inline const QStringList VociDelimitatoreEsportazione = {
    QStringLiteral("niente"),        QStringLiteral(", virgola"),
    QStringLiteral("  tabulazione"), QStringLiteral("; punto e virgola"),
    QStringLiteral(": due punti"),   QStringLiteral("  spazio"),
    QStringLiteral("$ dollaro"),     QStringLiteral("# cancelletto"),
    QStringLiteral("@ chiocciola"),  QStringLiteral("|  barra"),
    QStringLiteral("* asterisco"),   QStringLiteral("invio")};
// The items of the text qualifier ("   {niente}", "'  {singolo apice}", "\" {doppio apice}").
inline const QStringList VociQualificatoreEsportazione = {QStringLiteral("   {niente}"),
                                                          QStringLiteral("'  {singolo apice}"),
                                                          QStringLiteral("\" {doppio apice}")};

// The controls of the text-file settings on the "Parametri" page that the grid export and the
// field exports both show, under the names both windows give them. Each window holds them as a
// base, so that the creation, the filling and reading, the rule of what shows and the choice
// buttons are written once.
struct ControlliFileTesto {
  QLabel* Label1 = nullptr;  // the file name's label
  QLineEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;  // the folder's label
  QLineEdit* Edit2 = nullptr;
  platform::GruppoRadio* RadioGroup1_Tp = nullptr;
  platform::GruppoRadio* RadioGroup3_Del = nullptr;
  platform::GruppoRadio* RadioGroup2_Qu = nullptr;
  platform::GruppoRadio* RadioGroup5_Nm = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox_ExpStd = nullptr;

  // The buttons that choose the file ("Sfoglia ...") and the folder ("..."), which each window
  // names its own way.
  struct PulsantiScelta {
    QPushButton* file = nullptr;
    QPushButton* cartella = nullptr;
  };
  // Creates the controls on the page: Label1, Edit1, the file button (named nomeSceltaFile),
  // Label2, Edit2, the folder button (nomeSceltaCartella), RadioGroup1_Tp, RadioGroup3_Del,
  // RadioGroup2_Qu, RadioGroup5_Nm, CheckBox2, CheckBox1, CheckBox_ExpStd. Tab visits them in
  // the order of the layout that the window then puts them in (laying a page out re-parents its
  // controls). The titles of the delimiter, the qualifier and the numeric transformation have a
  // blank on each side with titoliSpaziati (the grid-rows export has them so), none without.
  PulsantiScelta CreaControlliFileTesto(QWidget* pagina, const char* nomeSceltaFile,
                                        const char* nomeSceltaCartella, bool titoliSpaziati);

  void RiempiFileTesto(const ImpostazioniFileTesto& imp) const;
  // A radio group with no item chosen reads as item 0.
  void LeggiFileTesto(ImpostazioniFileTesto& imp) const;
  // "Esportazione Standard (excel)" ticked hides the row type, the delimiter and the numeric
  // transformation; the qualifier shows only while the row type shows and is "Delimitata".
  // Returns whether the row type shows (a window's own choices that follow it).
  bool AggiornaVisibilitaFileTesto() const;

  // "Sfoglia ...": asks for the export file (titled by Label1, starting at partenza) and puts
  // its name, with ".txt" added when it has no extension, into Edit1, and its folder into Edit2
  // when the choice holds one. A cancelled choice changes nothing.
  void ScegliFileEsportazione(const QString& partenza) const;
  // The folder button: asks for the folder (titled by Label2, starting at Edit2's) into Edit2.
  void ScegliCartellaEsportazione() const;
  // "Cartella": opens the folder of Edit2, or the exchange folder when it is blank, in the
  // file explorer.
  void ApriCartellaEsportazione() const;
  // Edit2's folder, or the exchange folder when it is blank.
  QString CartellaEsportazione() const;
};

}  // namespace qo
