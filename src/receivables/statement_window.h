#pragma once

// The statement-of-account window (TFormEstCon, "Estratto Conto"): the statement of one
// customer or supplier in a grid with running balances, edited by hand and saved back, the
// same statement split by year with its open items, and its printout. A statement that could
// not be read whole (busy files, a movement file that will not open, a damaged chain) is shown
// read-only with a message and is never saved back.

#include "foundation/windows/modal_window.h"
#include "receivables/statement_grid.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace qo {

struct ELEM;
struct RecArchivio;
namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

// The open debit, debit and credit of the year view: index 0 the working year, 1 the year
// before and so on, 11 the eleventh year before and all older ones.
struct ImportiAnnoEC {
  double aperto[12] = {};
  double dare[12] = {};
  double avere[12] = {};
};
// The year amounts of the movements (by document year when perDocumento, else by the year of
// the movement); the total credit is spent on the open debits from the oldest year on, and
// credit left over shows as a negative open debit of the working year.
ImportiAnnoEC CalcolaImportiAnnoEC(const QList<NodoEstrConto>& movimenti, bool perDocumento);
// The item of year i of the "Anno" radio group for the view ("le Partite Aperte", "solo il
// Dare", "solo l'Avere", "Dare e Avere": 0 to 3).
QString VoceAnnoEC(const ImportiAnnoEC& importi, int i, int vista);
// The movements of year index i for the view, with "Resto > " before the operation of an
// open item whose open amounts differ from its own.
QList<NodoEstrConto> MovimentiAnnoEC(const QList<NodoEstrConto>& movimenti, int i, int vista,
                                     bool perDocumento);

class TFormEstCon : public FinestraModale {
  Q_OBJECT

 public:
  TFormEstCon(RecArchivio* archivio, ELEM* elemento, bool modificabile, bool mostraDoc,
              bool mostraElemento, bool piuElementi);

  platform::Griglia* JvSg = nullptr;
  platform::Griglia* JvSg2 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "&Salva", "Avanti" or "Fine"
  QPushButton* BitBtn2 = nullptr;  // "Annulla" or "Esci"
  QPushButton* BitBtn4_Canc = nullptr;
  QPushButton* Button_InsRiga = nullptr;
  QPushButton* Button_Dupl = nullptr;
  QPushButton* Button_Azzera = nullptr;
  QPushButton* Button_su = nullptr;
  QPushButton* Button_giu = nullptr;
  QSpinBox* SpinEdit_NumR = nullptr;
  QPushButton* BitBtn5_VisDoc = nullptr;
  QPushButton* BitBtn6_VisCli = nullptr;
  QPushButton* BitBtn7 = nullptr;  // "Stampa"
  QPushButton* BitBtn8_Copia = nullptr;  // "Copia": every used row into the clipboard
  QPushButton* BitBtn9_Inc = nullptr;    // "Incolla": the clipboard after the last row
  QPushButton* Button_trov = nullptr;    // "Trova"
  QPushButton* Button_succ = nullptr;    // "Trova successivo"
  QPushButton* Button_Ordina = nullptr;  // "Ordina"
  // "Tipo di Stampa": 'Testo -> Word' or 'Tabellare'.
  platform::GruppoRadio* RadioGroup_TipoSt = nullptr;
  // "Dettagli Doc.": the rows of the invoice of the current row, or of every invoice of the
  // statement ("Tutti"), of one year only with CheckBox4 ("solo il " + year).
  platform::Griglia* JvSg3 = nullptr;
  QPushButton* SpeedButton_Riv = nullptr;  // "Rivisualizza"
  QCheckBox* CheckBox_Tutti = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QPushButton* BitBtn_OkDett = nullptr;
  QPushButton* BitBtn_AnnDett = nullptr;
  QCheckBox* CheckBox_ParSt = nullptr;
  QSpinBox* SpinEdit2 = nullptr;  // "Righe vuote iniziali"
  QCheckBox* CheckBox_Dest = nullptr;
  QSpinBox* SpinEdit1 = nullptr;  // the recipient's column
  QCheckBox* CheckBox_Mitt = nullptr;
  platform::GruppoRadio* RadioGroup_Anno = nullptr;
  platform::GruppoRadio* RadioGroup_VisSaldo = nullptr;
  platform::GruppoRadio* RadioGroup_UsaData = nullptr;
  QLabel* Label_Dare = nullptr;
  QLabel* Label_Avere = nullptr;
  QLabel* Label_Saldo = nullptr;
  QLabel* Label_ParzDare = nullptr;
  QLabel* Label_ParzAvere = nullptr;
  QLabel* Label_ParzSaldo = nullptr;
  QLabel* Label_Parziali = nullptr;
  QLabel* Label_Pos = nullptr;
  QLabel* Label_SolaLettura = nullptr;

  // The tools above the grid (statement_tools_window.cpp): "Totali", "Calcola Saldo",
  // "Controllo" and "Statistiche Pag.".
  QTabWidget* PageControl2 = nullptr;
  QWidget* TabSheet3_Saldo = nullptr;
  QWidget* TabSheet4_Contr = nullptr;
  QWidget* TabSheet5_Stat = nullptr;
  QDateEdit* DateTimePicker_Saldo = nullptr;         // "Data Saldo"
  QCheckBox* CheckBox_Saldo = nullptr;               // "Riporta saldo precedente"
  platform::GruppoRadio* RadioGroup_Canc = nullptr;  // "Cancella le registrazioni"
  QLabel* Label_s1 = nullptr;
  QLabel* Label_s2 = nullptr;
  QPushButton* BitBtn10 = nullptr;  // "Calcola e Riporta Saldo" / "Cancella Registrazioni"
  QPushButton* BitBtn_OkSaldo = nullptr;
  QPushButton* BitBtn_AnnSaldo = nullptr;
  QTabWidget* PageControl_Contr = nullptr;  // "Registrazioni duplicate", "Incassi multipli"
  // "Data", "N.Documento", "Operazione", "Dare", "Avere", "Riferimento", "Anno", "Bollettario".
  QCheckBox* CheckBox_Dup[8] = {};
  QPushButton* Button_Default = nullptr;
  QPushButton* Button_Ctrl = nullptr;  // "Controllo"
  QLineEdit* Edit_Pref = nullptr;      // "Prefisso"
  QLineEdit* Edit_Suff = nullptr;      // "Suffisso"
  QLineEdit* Edit_Oper = nullptr;      // the operation text of the current row
  QPushButton* Button_Ricava = nullptr;
  QPushButton* Button_Agg = nullptr;  // "Aggiorna E/C"
  QGroupBox* GroupBox_Dp = nullptr;   // " Registrazioni duplicate "
  platform::Griglia* JvSg_Dp = nullptr;
  QPushButton* BitBtn4_Canc2 = nullptr;
  QCheckBox* CheckBox_DtDa = nullptr;
  QCheckBox* CheckBox_DtA = nullptr;
  QDateEdit* DateTimePicker_DtDa = nullptr;
  QDateEdit* DateTimePicker_DtA = nullptr;
  QPushButton* Button_SttCalc = nullptr;  // "Calcola"
  QLabel* Label_Medgg = nullptr;
  // Which tool filled JvSg_Dp: 0 none, 1 duplicates, 2 multiple collection.
  int ModoStrumento = 0;

  bool Modificabile = false;
  bool Modificato = false;
  bool SalvataggioRichiesto = false;
  int ContoAlCaricamento = 0;

  // The statement's movements shown from ListaEstrConto.
  void RiempiDaLista();
  // The balances of the shown grid and the total labels.
  void CalcolaSaldi();
  // Reads the grid into ListaEstrConto and saves it; false (and the window stays) when the
  // save failed.
  bool SalvaGrigliaEstrattoConto();
  // The printout's lines of the grid shown.
  QStringList RighePerStampa();

  void BitBtn1Click();
  void BitBtn7Click();
  void Button_InsRigaClick();
  void Button_DuplClick();
  void BitBtn4_CancClick();
  void Button_AzzeraClick();
  void Button_suClick();
  void Button_giuClick();
  void TabSheet_AnnoShow();
  void BitBtn5_VisDocClick();
  void BitBtn8_CopiaClick();
  void BitBtn9_IncClick();
  void TabSheet_DettShow();
  void SpeedButton_RivClick();
  void Button_trovClick();
  void Button_succClick();
  void Button_OrdinaClick();
  void BitBtn10Click();
  void Button_CtrlClick();
  void Button_DefaultClick();
  void Button_RicavaClick();
  void Button_AggClick();
  void Button_SttCalcClick();
  // The header and the totals line of the printout, as both print types build them.
  IntestazioneStampaEC IntestazioneStampa();
  // The shown grid through the graphic print without the print's window when a PDF name is
  // given (written in the exchange folder), else with it; the note files deleted after.
  bool StampaTabellareDiretta(const QString& nomePdf);

 protected:
  void done(int esito) override;

 private:
  RecArchivio* archivio_;
  ELEM* elemento_;
  bool chiudendo_ = false;
  QString mascheraStampa_;  // the column choice of the graphic print, kept for the next one
  bool sulCompleto_ = true;
  bool inCorrezione_ = false;  // a cell being normalised: its own change is not handled again
  void Rinumera();
  // "Inserisci riga" and "Duplica": a row opened at the current one, blank or a copy of it.
  void InserisciRiga(bool copia);
  bool RigaConDocumento(int riga) const;
  // The invoice a row refers to: number from "Rif." (else from "N.Doc."), year from "Anno"
  // (else the row's date), series from "Boll."; false when the row names none.
  bool DocumentoRiga(int riga, int& anno, int& serie, int& numero) const;
  QList<QList<int>> documentiDettaglio_;  // the list of "Tutti", built once
  bool listaDettaglio_ = false;
  QList<int> ultimoDettaglio_;
  void AzzeraGrigliaDettaglio();  // the document shown last without "Tutti"
  void SpostaBlocco(int verso);
  void CellaCambiata(int riga, int colonna);
  platform::Griglia& GrigliaMostrata();
  // The tools' page control, its tab "Totali" holding the totals row.
  void CreaStrumenti(QWidget* totali);
  void AggiornaTestiSaldo();
  void AggiornaSchedeStrumenti();
  void MostraGruppoDp();
  int rigaIncasso_ = 0;  // the collection row split by "Ricava"
  QString prefissoIncasso_, restoIncasso_;
  QList<QStringList> righeIncasso_;
};

// Runs the window on the statement already in ListaEstrConto; true when a save was requested
// (or printOnly). letto false: the statement could not be read whole, the window is read-only.
bool MostraFinestraEstrattoConto(RecArchivio* archivio, ELEM* elemento, bool modificabile,
                                 bool mostraDoc, bool soloStampa, bool letto = true,
                                 bool mostraElemento = false, bool piuElementi = false);
// The element's statement in the window, for the record editor and the document summaries.
void MostraEstrattoConto(RecArchivio* archivio, ELEM* elemento, bool modificabile, bool mostraDoc,
                         bool mostraElemento);
// The element's statement printed in the table layout (the graphic print) without showing the
// statement window; with a document name, written straight as that PDF in the exchange folder
// (NomeDocumentoPdfEstrattoConto). The note files of the graphic print are deleted after.
bool StampaEstrattoContoDiretta(RecArchivio* archivio, ELEM* elemento, bool soloStampa,
                                const QString& nomePdf = QString());
// Reads the element's statement for a window: true when it was read whole. Otherwise the
// person is told that it is shown read-only and will not be saved (a missing movement file is
// an empty statement, read whole).
bool LeggiEstrattoContoPerFinestra(RecArchivio* archivio, ELEM* elemento);

}  // namespace qo
