#pragma once

// The table window (TFormTabell, caption "Tabella"): the program's one picker and editor of
// lookup tables. Every area calls its entry routines to let the person pick a value of a
// table, edit a table, or only load a table for a lookup. One instance, FormTabell, lives
// from the start to the end of the program and holds the table loaded last; its grids and
// hidden controls are also lent to other windows.

#include "platform/grid.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <span>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace qo {

struct RecArchivio;

// --- State of the window (reset at each call of GestioneTabella).
extern bool ModificaTabellaAttiva;  // edit mode
extern bool TabellaInUso;           // the window is showing
extern bool TabellaConfermata;      // closed with OK
extern bool TabellaModificata;      // saved after editing
extern int TipoTabellaCategorie;    // the kind argument: above 0 category kind + 1
extern bool ModoCodiciScadenze;     // the due-date codes table
extern bool SceltaConsentita;       // OK and the comment/add options are offered
extern QString CommentoScelto;      // the comment of the chosen row
extern int ColonnaTrovataTabella;   // column of the last search hit

class TFormTabell : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTabell(QWidget* genitore = nullptr);

  platform::Griglia* StringGrid1_Vis;
  platform::Griglia* StringGrid2_Letto;  // hidden: the rows as read, source of the filter
  platform::Griglia* JvSg_Aus;           // hidden scratch grid for other windows
  QComboBox* ComboBox_Aus;               // hidden
  QLabel* Label_font;                    // hidden: its font is the grids' font
  QPushButton* BitBtn1;                  // OK
  QPushButton* BitBtn2;                  // Annulla
  QPushButton* BitBtn4;                  // Scadenze
  QPushButton* BitBtn5_Help;
  QPushButton* BitBtn3;  // Stampa
  QPushButton* Button1_Mod;
  QPushButton* BitBtn6;  // import
  QPushButton* Button_Ordina;
  QPushButton* JvXPButton_su;
  QPushButton* JvXPButton_giu;
  QPushButton* Button_azz;
  QPushButton* Button1_colr;
  QPushButton* Button_2col;
  QPushButton* Button_Scambio;
  QPushButton* Button_copy;
  QPushButton* Button_Inc2;
  QPushButton* Button_CpSu;
  QPushButton* Button_IncDa;
  QPushButton* Button_Inc;
  QPushButton* Button_IncCol;
  QPushButton* Button_CpCol;
  QPushButton* Button_Def;
  QCheckBox* CheckBox_Sav;
  QCheckBox* CheckBox_RipComm;
  QCheckBox* CheckBox_Integra;
  QPushButton* Button_RipComm;
  QPushButton* Button_Integra;
  QComboBox* ComboBox_Ric;
  QPushButton* Button_Ric;
  QLineEdit* Edit_Cerca;
  QPushButton* Button_Cerca;
  QWidget* Panel_Bottoni;

  // Edit mode: on the grid, or through the categories window for a category table.
  void EntraModifica();
  void ImpostaModoTabella();
  void MostraComandiTabella();
  void AdattaColonneTabella();
  // The rows of the unfiltered copy holding the filter box's text, from row 1.
  void FiltraTabella();
  // The search combo from a row and column; true when something was found.
  bool CercaInTabella(int riga, int colonna);
  // The geometry saved for the table, or a height fitted to its rows; saved at closing.
  void RipristinaPosizioneTabella(const QString& chiave);
  void SalvaPosizioneTabella();

  void BitBtn1Click();
  void Button_azzClick();
  void Button_ScambioClick();
  void Button_OrdinaClick();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn6Click();
  void Button_CpSuClick();
  void Button_IncDaClick();

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  bool TastoGriglia(int tasto, Qt::KeyboardModifiers modificatori);
  QString cartellaScambio_;
  QString chiaveGeometria_;
  QString ultimaTabellaAdattata_;
};

extern TFormTabell* FormTabell;
// The window, created when nothing created it yet (the program creates it at start).
TFormTabell& FinestraTabella();
// The window freed (FormTabell null) and its state back to its start values; AzzeraStatoArchivi
// calls it. A global added to this file gets its start value there too.
void AzzeraStatoFinestraTabelle();

// --- The main routine: loads the table, shows it when asked and returns the choice.
// Arguments: title; value-column title; table name; result (in and out, it starts as the
// current value); kind (below 0 an ordinary table, above 0 category kind + 1); local table;
// larger font; show; choice allowed; due-date codes; current value.
void GestioneTabella(const QString& titolo, const QString& titoloValore, const QString& tabella,
                     QString& risultato, int tipo, bool locale, bool grande, bool mostra,
                     bool scelta, bool scadenze, const QString& corrente);

// --- Entry routines.
// The chosen value as it is.
void ApriTabella(const QString& titolo, const QString& titoloValore, const QString& tabella,
                 QString& risultato, int tipo, bool mostra, bool scelta, bool scadenze,
                 const QString& corrente);
// The first "|" field of the chosen value, trimmed; in the archives folder or the per-user one.
void ScegliDaTabella(const QString& titolo, const QString& titoloValore, const QString& tabella,
                     QString& risultato, int tipo, bool mostra, bool scelta, bool scadenze,
                     const QString& corrente);
void ScegliDaTabellaLocale(const QString& titolo, const QString& titoloValore,
                           const QString& tabella, QString& risultato, int tipo, bool mostra,
                           bool scelta, bool scadenze, const QString& corrente);
void ScegliFormulaQta(const QString& corrente, QString& risultato);
// The archive's quick-search table, else RicRapid (copied to the archive's table when that
// is missing).
void ScegliRicercaRapida(RecArchivio* archivio, const QString& corrente, QString& risultato);
void ScegliCodiceScadenze(const QString& corrente, bool scelta, RecArchivio* archivio,
                          QString& risultato);
void MostraCodiciScadenze(const QString& corrente, RecArchivio* archivio);
// The table named by the field (standard number); nothing when the field is missing or has
// no table.
void ScegliValoreCampo(RecArchivio* archivio, const QString& corrente, bool scelta,
                       QString& risultato, int numCampo);
void MostraTabellaCampo(RecArchivio* archivio, int numCampo);
bool CampoConTabella(const RecArchivio* archivio, int numCampo);
inline bool CampoHaTabella(const RecArchivio* archivio, int numCampo) {
  return CampoConTabella(archivio, numCampo);
}
// The table of a statistics grouping (the grouping combo's index) for documents of a sales
// type (vendita: customers, else suppliers), whose additional question n has the definition
// domande[n] (1-based: domande[0] is not read; the type's NomeDatoAggiuntivo) and the answers
// file nomeFileRisposte(n); the choice goes into the value combo.
void ScegliFiltroRaggruppamento(QComboBox& raggruppamento, QComboBox& valore, bool vendita,
                                std::span<const QString> domande,
                                const std::function<QString(int)>& nomeFileRisposte);
// A phrase chosen from the notes table, its placeholders expanded and a blank on each side
// (as it is pasted); false when the person chose nothing.
bool ScegliAnnotazione(const QString& tabella, QString& frase);
// A phrase of the notes table, its placeholders expanded, pasted at the caret.
void InserisciAnnotazione(QTextEdit& testo, const QString& tabella);
void ScegliOggettoMail(const QString& corrente, QString& risultato);
void ScegliAggiuntaOggettoMail(const QString& corrente, QString& risultato);
void ScegliIndirizzoRubrica(const QString& corrente, QString& risultato);
// The combo's items as the rows of TabCb.tab, then a choice among them.
void ScegliDaVociCombo(QComboBox& combo, const QString& corrente, QString& risultato);

}  // namespace qo
