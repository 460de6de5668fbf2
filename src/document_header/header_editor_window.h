#pragma once

// The document header editor (FormMfat1, caption "Dati testata documento"), a long-lived
// window created once at start and kept until the end, with the routines through which the
// document editor drives it: MostraTestata fills it from the current header, ApriTestataDocumento
// shows it and adds its exit code to the editor's step, RegistraTestata (header_store.h) copies
// it back. The rules of its areas are beside it in header/: the store and lock rules
// (header_store.h), the party (party_binding.h) and the additional data, costs and work phases
// (header_additional_data.h).

#include "document_header/editing_state.h"
#include "document_header/header_additional_data.h"
#include "document_header/header_store.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QWidget;

namespace qo {

struct RecArchivio;
struct AspettoCognomeNome;

namespace platform {
class GruppoRadio;
}

// Exit codes of the header editor, added to the editor's step.
constexpr int UscitaTestataSalva = 10;
constexpr int UscitaTestataDettaglio = 2;
constexpr int UscitaTestataFE = 3;
constexpr int UscitaTestataStampa = 30;
constexpr int UscitaTestataAnnulla = -10;

class TFormMfat1 : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormMfat1(QWidget* parent = nullptr);

  // --- Document.
  QLineEdit* Edit1_NomeDoc;
  QPushButton* Button_TabNomeDoc;
  QPushButton* JvXPButton2;  // the type's document name
  QLineEdit* Edit2;          // printed number
  QPushButton* JvXPButton3;  // printed number from the progressive number
  QLabel* Label1;            // "N. progressivo "
  QDateEdit* DateTimePicker1;
  QLabel* Label8;                      // document kind
  platform::GruppoRadio* RadioGroup1;  // "Tipo Documento ", kept hidden
  QCheckBox* CheckBox5_NcReso;
  QCheckBox* CheckBox_Iva;
  QCheckBox* CheckBox_FtPa;
  QCheckBox* CheckBox_Sempl;
  QCheckBox* CheckBox_SpPy;

  // --- Party.
  QGroupBox* GroupBox1;
  QLabel* Label_Cognome;
  QLabel* Label_Nome;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit21;
  QLineEdit* Edit6;
  QLineEdit* Edit22;
  QLineEdit* Edit23;
  QLineEdit* Edit_Piva;
  QLabel* Label27;  // "Cod.Fiscale"
  QLineEdit* Edit_CF;
  QCheckBox* CheckBox_Mod;
  QPushButton* SpeedButton_CbDest;
  QPushButton* Button_AggDest;
  QPushButton* Button_Azz;
  QPushButton* Button_VisAna;
  QCheckBox* CheckBox_DtAgg;    // "Dati Ag."
  QCheckBox* CheckBox_AggDest;  // "Dest.M."
  QCheckBox* CheckBox4;         // "Nuovo"
  QPushButton* Button_Ctrl;     // "Controlla"

  // --- Goods destination.
  QLabel* Label5;
  QLineEdit* Edit7;
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QPushButton* Button1_dm;
  QPushButton* Button_RicCli;
  QPushButton* Button_RicPers;

  // --- Analysis categories.
  QWidget* Panel5;
  std::array<QLabel*, 3> LabelCategoria{};     // Label19..Label21
  std::array<QComboBox*, 3> ComboCategoria{};  // ComboBox1..ComboBox3

  // --- Discounts, costs, withholding and contributions.
  QLabel* Label_sc;
  QLabel* Label6_sc;
  QLabel* Label12_sc;
  QLabel* Label9;
  QLineEdit* Edit30;
  QLineEdit* Edit13;
  QLineEdit* Edit14;
  QLineEdit* Edit15;
  QLabel* Label22;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label12_Trasp;
  QLineEdit* Edit16;
  QLineEdit* Edit17;
  QLabel* Label14_Spese;
  QLineEdit* Edit18;
  QLineEdit* Edit19;
  QLabel* Label16_Bolli;
  QLineEdit* Edit20;
  QLabel* Label24_RitAc;
  QLineEdit* Edit28;
  QLineEdit* Edit28b;
  QLabel* Label_GestRitAcc;
  QLabel* Label23_Contr3;
  QLineEdit* Edit29_Contr;
  QComboBox* ComboBox_Contr;
  QLineEdit* Edit31;
  QLabel* Label31;
  QLabel* Label23_Esz;
  QLineEdit* Edit29_Esz;

  // --- Work phases.
  QLabel* Label12a;
  QLineEdit* Edit32a;
  QPushButton* Button_Fasia;
  QLabel* Label12b;
  QLineEdit* Edit32b;
  QPushButton* Button_Fasib;
  QCheckBox* CheckBox_Fase;
  QLabel* Label_Fasi;

  // --- State.
  QWidget* Panel_Stato;  // the flags group
  QCheckBox* CheckBox1;
  QLabel* Label_c1;
  QCheckBox* CheckBox2;
  QLabel* Label_c2;
  QCheckBox* CheckBox3;
  QLabel* Label_c3;
  QCheckBox* CheckBox6;  // "Modifica"
  QCheckBox* CheckBox_AggImp;
  QLabel* Label_Pag_Trasf;
  QLineEdit* Edit_TpPag;
  QLineEdit* Edit_ImPag;
  QLineEdit* Edit_DtPag;
  QLabel* Label18_Ut;

  // --- Additional data.
  QGroupBox* GroupBox_DtAg;
  platform::Griglia* StringGrid1;
  QLabel* Label_nr;
  QCheckBox* CheckBox_ModDom;
  QPushButton* Button_Tab;
  QPushButton* Button_Link;
  QPushButton* Button_AggRisp;
  QPushButton* Button_AggSingRisp;
  QPushButton* Button_AzzRisp;  // "Azzera"
  QPushButton* Button_Inc;      // "Incolla"
  QPushButton* Button_SvCont;   // "Copia"
  QSplitter* Splitter1;

  // --- Buttons.
  QWidget* Panel_Bottoni;
  QPushButton* BitBtn5;  // Help
  QPushButton* Button_Pn;
  QPushButton* BitBtn4;            // "Stampa..."
  QPushButton* Button_FtPa;        // "Fat.&Elettronica"
  QPushButton* BitBtn2;            // "&Dettaglio"
  QPushButton* BitBtn3_SalvaCont;  // "e continua"
  QPushButton* BitBtn3_Salva;      // "Salva"
  QPushButton* BitBtn1;            // "Chiudi" / "Annulla"

  // --- State of the window.
  int CodiceUscita = 0;       // the button that closed it
  bool Riempita = false;      // the controls hold the current header
  bool Mostrata = false;      // the window is showing
  bool DataCambiata = false;  // the date was changed in this showing
  bool EtichetteCambiate = false;
  bool DestinazioneMantenuta = false;  // MostraTestata kept the goods destination

  // Closes with an exit code.
  void Esci(int codice);

  // The records of the header's rules (header_additional_data.h) moved to and from the
  // controls (header_editor_window_views.cpp).
  // The automatic stamp duty: both cost fields reset (the costs field open unless CONAI takes
  // it, speseVarieLibere), then the target field locked and written as b says.
  void ApplicaBolliAutomatici(const BolliAutomaticiTestata& b, bool speseVarieLibere);
  void ApplicaControlliRitenuta(const VistaRitenutaTestata& v);
  // The cost label of that index (transport, costs, stamp duty, withholding, contributions,
  // CONAI exemption) and its new name.
  QString EtichettaSpesa(int indice) const;
  void MostraNomeEtichettaSpesa(int indice, const QString& nome);
  // The category boxes filled again from their tables, their labels named and shown, each
  // keeping its text.
  void RiempiCategorie();
  std::array<QString, 3> TestiCategorie() const;
  void MostraCategorie(const std::array<QString, 3>& testi);
  void MostraCategoria(int indice, const QString& testo);
  // The state boxes set by the editor's rules: "Modifica" (the document unlocked) and the posted
  // box.
  void MostraModificaSbloccata(bool sbloccato);
  void MostraScaricato(bool scaricato);
  // The stamp expense into its field (formatted as an amount), only while the controls hold
  // the current header: the editor reads it back when the person goes on from the header.
  void MostraSpeseBolli(double spese);
  // The recipient's two name fields as a natural person's surname and first name, or as two
  // lines of a name (party_binding.h).
  void ApplicaCognomeNome(const AspettoCognomeNome& aspetto);
  // The additional data's group is shown (the type keeps additional data).
  bool DatiAggiuntiviMostrati() const;
  // The additional data's rows into the grid (names and values, its rows laid out), and one
  // cell of them changed by a command.
  void MostraRigheDatiAggiuntivi(const std::vector<RigaDatoAggiuntivo>& righe);
  void MostraCellaDatoAggiuntivo(int colonna, int riga, const QString& testo);
  // The additional data's grid: its columns (30 % the names) and rows (as many as fit, 21 to 60
  // pixels high); a cell drawn in its row's colours; Enter or Tab completing a cell ("+" and
  // "++n", first data row 0), confirming it, then Enter going down (Shift+Enter up).
  void DisponiGrigliaDatiAggiuntivi();
  void ColoraCellaDatoAggiuntivo(int colonna, int riga, platform::AspettoCella& aspetto);
  bool StringGrid1KeyDown(int tasto, Qt::KeyboardModifiers modificatori);
  // "Dati Ag.": a newly bound party's additional data replace the document's.
  bool AggiornaDatiAggiuntiviScelto() const;
  void ApplicaFasiLavorazione(const VistaFasiLavorazione& v, bool modificabile);
  void LeggiFasi(QString& tipo, QString& fase, bool& concluse) const;
  void MostraTestoFasi(const QString& testo);
  // The handlers of the controls whose rules are not the window's own.
  void CheckBox5_NcResoClick();
  void Edit2Exit();
  void DateTimePicker1Change();
  void Edit_PivaExit();
  void Edit_CFExit();
  void Edit21Exit();
  void Button_TabNomeDocClick();
  void JvXPButton3Click();
  void BitBtn5Click();
  void Button_AzzClick();
  void Label27DoppioClick();
  void Label5DoppioClick();

 protected:
  void FormShow() override;
  void closeEvent(QCloseEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

  // The size that shows the whole header without scrolling, within a 1280x800 screen: the
  // scroll area holding the fields would give only a part.
  QSize sizeHint() const override;

 private:
  void Collega();

  QWidget* superiore_ = nullptr;  // the header's fields, inside their scroll area
};

extern TFormMfat1* FormMfat1;
// The window, created when nothing created it yet (the program creates it at start).
TFormMfat1& FinestraTestata();
// Frees the window and puts this file's globals back to their start values
// (AzzeraStatoTestataDocumento calls it); a global added to this file gets its start value there
// too.
void AzzeraStatoFinestraTestata();
// Part of it: the party's registry (one of the company in use), the lock, the state copies and
// the notices of the document left. The company change calls it through
// AzzeraStatoTestataDocumentoAzienda, the window and its settings staying.
void AzzeraStatoTestataAzienda();

// The document may be changed (CalcolaDocModificabile, DocModificabileOk) and has unsaved
// changes, with the moment of the last change: the editing marks of the document in hand
// (documents/store/editing_marks.h), which the header marks too.
inline bool& DocModificatoOk = DettaglioModificato;
inline double& OraModificaDoc = OraUltimaModifica;
// "Modifica" ticked: a posted or transferred document is unlocked for changes. The document
// editor clears it at the start of every document.
extern bool ModificaSbloccataOk;
// The party's registry and role word ("Destinatario" or "Mittente"), set by the document
// editor before the header is shown.
extern RecArchivio* ArchivioIntestatario;
extern QString RuoloIntestatario;
// "Dati Ag." and "Dest.M." as they were last left, and the width of the flags group.
extern bool AggiornaDatiAggiuntiviOk;
extern bool AggiornaDestinazioneOk;
extern int LarghezzaGruppoStato;

// Shows the header editor modally and adds its exit code to passo: "Salva" +10, "e continua"
// +10 (and PassoRipresa 1), "&Dettaglio" +2, "Fat.&Elettronica" +3, "Stampa..." +30,
// "Annulla" -10.
void ApriTestataDocumento(int& passo);
// Fills the window from the current header; with mantieniDestinazione the goods destination
// stays as shown unless "Dest.M." is ticked.
void MostraTestata(bool mantieniDestinazione);
// The caption ("Dati testata " + document text, " [modific.]" while changed).
void AggiornaTitoloTestata();
// The text of the caption: name, description, party and goods destination.
QString TitoloDocumentoCorrente();
// The number and date text of the document ("12/B del 03/05/2024").
QString ComponiDescrizioneDoc();
// "12/B del 03/05/2024" from the printed number, the series letter of a series after the first
// and the date: the letter only after a number of digits alone.
QString DescrizioneDoc(const QString& numero, const QString& serie, const QString& data);
// The kind label and the e-invoice captions.
void AggiornaTipoDocumento();
// An electronic document as the box and the type say.
bool DocumentoElettronicoTestata();
// The controls as the person left them, one named field each (header_store.h).
ControlliTestata LeggiControlliTestata();
// The record's values into the controls (the goods destination only with destinazione); the
// visibility flags and the categories are not written.
void ScriviControlliTestata(const ControlliTestata& c, bool destinazione);
// The party's fields of the record into the controls: with indirizzo the names and address
// (Edit3..Edit6, Edit21..Edit23), with fiscali the VAT number and tax code, with destinazione
// the goods destination (Edit7..Edit9).
void ScriviControlliIntestatario(const ControlliTestata& c, bool indirizzo, bool fiscali,
                                 bool destinazione);
// The discount fields that are hidden are emptied: the store takes them as empty.
void SvuotaScontiNascosti();
// The date shown, without counting it as a change of the person's.
void MostraDataTestata(const QDate& data);
// While the editor shows: DocModificatoOk with the moment of the change, and the caption.
void SegnaDocModificato();
// The editable state applied to the editor's controls.
void ApplicaDocModificabile();
// The state group after a click in it: enabled boxes, label colours, payment fields and the
// editable state.
void AggiornaGruppoStato();
// The label texts of the state group.
void AggiornaEtichetteStato();
// A click on the printed or on the posted box: the status panel on its byte.
void ModificaStatoStampato();
void ModificaStatoScaricato();
// Background of the document's grids: a credit note, else the alternate-row colour of the
// side (0xBBGGRR).
int ImpostaColoreRigheDoc();
extern int ColoreRigheDoc;
// The labels of the header's cost lines from the document side's list.
void EtichetteSpeseTestata();
// "Aggiorna Impegnato" ticked: an order updates the committed quantities when saved.
bool AggiornaImpegnatoSpuntato();
// Visibility of the discounts and of the additional data (header_additional_data.h).
void AggiornaVisibilitaSconti();
// Clears what the window remembers of the previous document (the notices shown once).
void AzzeraMemoriaTestata();
// The additional data of the header window into the current header, the computed answers
// (date, time, ...) expanded.
void AggiornaRisposteTestata(int modo);

}  // namespace qo
