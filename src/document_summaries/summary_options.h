#pragma once

// What the summary options dialog hands back (SceltaRiepilogo), the options the summary views
// read (OpzioniRiepilogo), the dialog's values as a plain record and the rules that turn them
// into a selection. The dialog itself is TFormRiepDt (summary_options_window.h).

#include <QDate>
#include <QString>

namespace qo {

// Summary modes.
constexpr int RiepilogoIncassi = 0;         // collections or payments to register
constexpr int RiepilogoDocumenti = 1;       // the document summary
constexpr int RiepilogoRegistroIva = 2;     // the sales or purchase register
constexpr int RiepilogoElettronici = 3;     // electronic documents
constexpr int RiepilogoContabilizzaFE = 6;  // posting of electronic invoices
constexpr int RiepilogoDatiPec = 7;         // exchange-system data from certified mail

constexpr int NessunLimiteRiepilogo = 99999999;

struct SceltaRiepilogo {
  int DaNumero = 1;
  int ANumero = NessunLimiteRiepilogo;
  int DaData = 1;  // date keys day + 31 month + 372 year
  int AData = NessunLimiteRiepilogo;
  int AnnoDa = 0;
  int AnnoA = 0;
  QString Bollettari;     // one letter per chosen series, "A" the first
  QString TestoRicerca;   // "first" or "first|second", trimmed and upper case
  int CampiRicerca = 0;   // field of the first search + 1000 x field of the second
  int CodiceCliFor = -1;  // the chosen customer or supplier, -1 none
  // 0 any, 1 yes, 2 no.
  int Stato = 0;
  int Stampati = 0;
  int Pdf = 0;
  int Mail = 0;
  int Incassati = 0;
  int Contabilizzati = 0;
  int Pec = 0;
  int FattureElettroniche = 0;  // 0 all, 1 yes, 2 no, 3 PA, 4 B2B, 5 none
  int NoteCredito = 0;
  int FaseTipo = 0;
  int FaseNumero = 0;
  int FasiConcluse = 0;
  bool Dettaglio = false;
  bool PerCategoria = false;
};

struct OpzioniRiepilogo {
  bool RiepMargineOk = false;
  bool RiepIvaOk = false;  // one row per VAT rate
  bool RiepSoloConaiOk = false;
  int RiepEsenzioneConai = 0;
  int FiltroDataIncasso = 0;  // 0 none, 1 collected in the period, 2 not collected
  int DataIncassoDa = 0;
  int DataIncassoA = 0;
  bool RicercaUguale1 = false;
  bool RicercaNon1 = false;
  bool RicercaUguale2 = false;
  bool RicercaNon2 = false;
  bool RicercheInSuccessione = false;
  // Filters and grouping of the detail-row summary (page "Filtri Dettaglio"). The three texts
  // are trimmed and upper case; each has its match mode ("inizia", "contiene").
  bool FiltroDettCodiceOk = false;
  bool FiltroDettDescrOk = false;
  bool FiltroDettDestOk = false;
  bool FiltroDettColAggOk = false;
  bool FiltroDettCodiceInizia = false;
  bool FiltroDettCodiceContiene = false;
  bool FiltroDettDescrInizia = false;
  bool FiltroDettDescrContiene = false;
  bool FiltroDettDestInizia = false;
  bool FiltroDettDestContiene = false;
  QString FiltroDettCodice;
  QString FiltroDettDescrizione;
  QString FiltroDettDestinatario;
  // 0 "qualsiasi", 1 "diverso da zero", 2 "uguale a zero" (the dialog keeps the last choice in
  // the last-used values file, RiepDettImporto).
  int FiltroImportoDettaglio = 0;
  bool RaggruppaArticoliOk = false;
  bool RaggruppaParteCodiceOk = false;
  int CaratteriCodiceRaggr = 0;
  bool TogliLottoOk = false;
  bool CampiAggiuntiviOk = false;
  bool SoloColonneSignificative = false;
  bool SoloRigheSignificative = false;
  bool SommaPerDocumentoOk = false;
};
// The options of the last confirmed dialog, read by the summary views.
extern OpzioniRiepilogo OpzioniRiep;

// The controls of the page "Filtri Dettaglio" as they stand (ticked or not, whatever their
// visibility): the rules of LeggiFiltriDettaglio turn them into the options.
struct FiltriDettaglioRiepDt {
  bool Codice = false;  // CheckBox1d with Edit1d, CheckBox2d "inizia", CheckBox3d "contiene"
  QString TestoCodice;
  bool CodiceInizia = false;
  bool CodiceContiene = false;
  bool Descrizione = false;  // CheckBox4d with Edit2d, CheckBox5d, CheckBox6d
  QString TestoDescrizione;
  bool DescrInizia = false;
  bool DescrContiene = false;
  bool Destinatario = false;       // CheckBox7de
  bool ColonneAggiuntive = false;  // CheckBox7ag, on the same text Edit3d
  QString TestoDestinatario;
  bool DestInizia = false;  // CheckBox8d, CheckBox9d
  bool DestContiene = false;
  int Importo = 1;           // RadioGroup1d
  bool Raggruppa = false;    // CheckBox10d
  bool ParteCodice = false;  // CheckBox11d with SpinEdit11d
  int CaratteriCodice = 0;
  bool CampiAggiuntivi = false;  // CheckBox12d
  bool SoloColonne = false;      // CheckBox13d
  bool SoloRighe = false;        // CheckBox14d
  bool Somma = false;            // CheckBox_Somma
  bool TogliLotto = false;       // CheckBox_Lotto
};

// The values of the dialog's controls.
struct DatiFinestraRiepDt {
  int Modo = RiepilogoDocumenti;
  int Tipo = 1;
  int Intervallo = 0;  // 0 "tutti", 1 "da N.", 2 "da data"
  int Anno = 0;        // SpinEdit3_Anno
  int DaNumero = 1;    // SpinEdit1
  int ANumero = NessunLimiteRiepilogo;
  QDate DaData;  // DateTimePicker1, DateTimePicker2
  QDate AData;
  int Bollettario = 0;         // RadioGroup3
  bool PiuBollettari = false;  // CheckBox_PiuBol
  QString BollettariSpuntati;  // "S"/"N" per series of CheckListBox_Boll
  bool Ricerca1 = false;       // CheckBox1_su1
  int CampoRicerca1 = 0;       // ComboBox_Tp_su1
  QString ValoreRicerca1;      // ComboBox_Val_su1
  bool Uguale1 = false;
  bool Non1 = false;
  bool Ricerca2 = false;
  int CampoRicerca2 = 0;
  QString ValoreRicerca2;
  bool Uguale2 = false;
  bool Non2 = false;
  bool CliFor = false;  // CheckBox_CliFor with the chosen code
  int CodiceCliFor = -1;
  QString NomeCliFor;
  int Stato = 0;           // RadioGroup1_St
  int Incassati = 0;       // RadioGroup2
  int Contabilizzati = 0;  // RadioGroup4
  int Stampati = 0;        // RadioGroup_St
  int Pdf = 0;
  int Mail = 0;
  int Pec = 0;
  int FattureElettroniche = 0;  // RadioGroup_FtPa
  int NoteCredito = 0;          // RadioGroup_NoteCred
  bool Iva = false;             // CheckBox_IVA
  bool AltriIncassi = false;    // CheckBox4 with RadioButton3 / RadioButton4
  int FiltroIncasso = 0;        // 1 "Incassati", 2 "NON incassati"
  QDate IncassoDa;
  QDate IncassoA;
  bool InSuccessione = false;    // CheckBox_InSucc
  bool ConsentiModifica = true;  // CheckBox_Mod (mode 0 only; ticked when hidden)
  bool Fasi = false;             // CheckBox_Fasi with Edit_Fasia / Edit_Fasib
  QString FaseTipo;
  QString FaseNumero;
  int FasiConcluse = 0;  // RadioGroup_Fasi
  // The special summaries of GroupBox2, each ticked and visible.
  bool Dettaglio = false;     // CheckBox2 "Dettaglio documento"
  bool PerCategoria = false;  // CheckBox3 "Per Categoria"
  bool Margine = false;       // CheckBox11 "Margine e Ricarico"
  bool SoloConai = false;     // CheckBox_Conai "Solo CONAI"
  int EsenzioneConai = 0;     // 1 "esenti", 2 "non esenti" (visible and checked), else 0
  FiltriDettaglioRiepDt FiltriDett;
};

// Values the dialog keeps from one run to the next live in the last-used values file
// (last_used_values.h), so they outlast the program: the two field choosers
// (RiepDettCampoRicerca: first + 1000 x second), the saved default range of collections and
// payments (RiepDettIncassiPeriodo / RiepDettIncassiValore and the Pagamenti pair: choice 0
// none, 1 "tutti", 2 "da N." with the number as value, 3 "da data" with a day + 35 month +
// 500 year key), "Blocca" per document type (RiepDettBloccati: "S" at the type's position
// keeps the dialog's state in its options file, NomeFileDatiRiep) and "Mostra Altri Filtri"
// (RiepDettAltriFiltriOk).
//
// The history of the search values (items each closed by "|") lasts for the session.
extern QString StoricoValoriRicerca;

// The help page of the dialog for a mode and type.
QString PaginaHelpRiepilogo(int modo, int tipo);

// The size of a quick-range label (slots 2 to 6) for the last document number.
int AmpiezzaIntervalloRapido(int slot, int ultimo);
// How many entries the field choosers list for a type: 62 on type 1, 61 on type 5, else 52.
int NumeroCampiRicercaRiepilogo(int tipo);
// The default "a N." and "da N." of a type, year and series: the last number of the store (0
// without a number file), 99999999 with several series; "da N." 1 unless the document summary
// asks for the type's last documents (a search or several series start from 1). Loads the
// parameters of the type and series first.
void IntervalloNumeriPredefinito(int tipo, int anno, int serie, int modo, bool ricerca,
                                 bool piuBollettari, int& da, int& a);

// Loads the parameters of a type and series (the summary's columns, marks, phases and field
// names follow them).
void CaricaParametriTipoRiepilogo(int tipo, int serie);

// The title of a summary of a mode for a type (with the text of the type's current series when
// conSerie).
QString TitoloRiepilogo(int modo, int tipo, bool conSerie);
// The captions of the two state groups of a type (" Incassati " / " Contabilizzati ", ...).
QString CaptionStatoRiepilogo(int tipo, int gruppo);
// The series letters the dialog chose.
QString BollettariScelti(const DatiFinestraRiepDt& d);
// The dialog's values when it opens for a mode on a type and year, on the type's current
// series.
DatiFinestraRiepDt DatiRiepDtIniziali(int modo, int tipo, int anno);
// The selection and the options the values give. An empty text when they can be used, else
// the message that keeps the dialog open ("Intervallo errato", no series chosen).
QString ConcludiSceltaRiepilogo(const DatiFinestraRiepDt& d, SceltaRiepilogo& scelta,
                                OpzioniRiepilogo& opzioni);

// The page "Filtri Dettaglio" on opening: the stored filters, with the importo choice kept in
// the last-used values file (RiepDettImporto). After a "Margine e Ricarico" run the grouping
// starts cleared; otherwise an unset number of code characters takes the setting
// CaratteriRaggruppaArticoli (and grouping by part of the code with it) in the stored options.
FiltriDettaglioRiepDt FiltriDettaglioIniziali(OpzioniRiepilogo& opzioni);
// The detail filters of the page into the options: texts trimmed upper case; with
// "Margine e Ricarico" (margine) no grouping, extra columns, lot cutting or sum per document
// and no importo filter (its group is hidden); significant columns only with grouping, the
// sum per document only without it.
void LeggiFiltriDettaglio(const FiltriDettaglioRiepDt& f, bool margine, OpzioniRiepilogo& opzioni);

// The options file of the dialog in the settings folder (per type).
QString NomeFileDatiRiep(int tipo);

void AzzeraStatoOpzioniRiepilogo();

}  // namespace qo
