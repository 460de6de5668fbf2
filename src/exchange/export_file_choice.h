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

// The buttons below are window parts that the two windows share: each takes the window's
// boxes and moves the person's choice into them, and the source holds nothing else.

// Asks for the export file (titled titolo, starting at partenza) and puts its name, with
// ".txt" added when it has no extension, into nome, and its folder into cartella when the
// choice holds one. A cancelled choice changes nothing.
void ScegliFileEsportazione(QLineEdit& nome, QLineEdit& cartella, const QString& titolo,
                            const QString& partenza);
// Asks for the folder (titled titolo, starting at the one cartella holds) and puts it there.
void ScegliCartellaEsportazione(QLineEdit& cartella, const QString& titolo);

// The controls of the shared output settings on a window's "Parametri" page, filled from the
// settings record and read back into it, with the rule of what shows.
struct ControlliFileTesto {
  QLineEdit* nomeFile = nullptr;                   // Edit1
  QLineEdit* cartella = nullptr;                   // Edit2
  platform::GruppoRadio* tipoRiga = nullptr;       // RadioGroup1_Tp
  platform::GruppoRadio* qualificatore = nullptr;  // RadioGroup2_Qu
  platform::GruppoRadio* delimitatore = nullptr;   // RadioGroup3_Del
  platform::GruppoRadio* numerici = nullptr;       // RadioGroup5_Nm
  QCheckBox* nomiCampi = nullptr;                  // CheckBox2
  QCheckBox* stessoNome = nullptr;                 // CheckBox1
  QCheckBox* standard = nullptr;                   // CheckBox_ExpStd

  void Riempi(const ImpostazioniFileTesto& imp) const;
  // A radio group with no item chosen reads as item 0.
  void Leggi(ImpostazioniFileTesto& imp) const;
  // "Esportazione Standard (excel)" ticked hides the row type, the delimiter and the numeric
  // transformation; the qualifier shows only while the row type shows and is "Delimitata".
  // Returns whether the row type shows (a window's own choices that follow it).
  bool AggiornaVisibilita() const;
};

// The shared part of a "Parametri" page: the nine controls above with the labels of the name
// and folder boxes and the buttons that choose them.
struct PaginaParametriFileTesto {
  QLabel* etichettaNome = nullptr;        // Label1
  QPushButton* sceltaFile = nullptr;      // "Sfoglia ..."
  QLabel* etichettaCartella = nullptr;    // Label2
  QPushButton* sceltaCartella = nullptr;  // "..."
  ControlliFileTesto controlli;
};
// Creates them on the page: Label1, Edit1, the file button (named nomeSceltaFile), Label2,
// Edit2, the folder button (nomeSceltaCartella), RadioGroup1_Tp, RadioGroup3_Del, RadioGroup2_Qu,
// RadioGroup5_Nm, CheckBox2, CheckBox1, CheckBox_ExpStd. Tab visits them in the order of the
// layout that the window then puts them in (laying a page out re-parents its controls). The
// titles of the delimiter, the qualifier and the numeric transformation have a blank on each
// side with titoliSpaziati (the grid-rows export has them so), none without.
PaginaParametriFileTesto CreaPaginaParametriFileTesto(QWidget* pagina, const char* nomeSceltaFile,
                                                      const char* nomeSceltaCartella,
                                                      bool titoliSpaziati);

// Hands the page's controls to the window's members of the same names (Label1, Edit1, Label2,
// Edit2, RadioGroup1_Tp, RadioGroup3_Del, RadioGroup2_Qu, RadioGroup5_Nm, CheckBox2, CheckBox1,
// CheckBox_ExpStd); the two choice buttons, which each window names its own way, are left to it.
template <class Finestra>
void AssegnaPaginaParametriFileTesto(Finestra& f, const PaginaParametriFileTesto& p) {
  const ControlliFileTesto& c = p.controlli;
  f.Label1 = p.etichettaNome;
  f.Edit1 = c.nomeFile;
  f.Label2 = p.etichettaCartella;
  f.Edit2 = c.cartella;
  f.RadioGroup1_Tp = c.tipoRiga;
  f.RadioGroup3_Del = c.delimitatore;
  f.RadioGroup2_Qu = c.qualificatore;
  f.RadioGroup5_Nm = c.numerici;
  f.CheckBox2 = c.nomiCampi;
  f.CheckBox1 = c.stessoNome;
  f.CheckBox_ExpStd = c.standard;
}

}  // namespace qo
