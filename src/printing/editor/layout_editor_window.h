#pragma once

// TFormModPdP "Modifica Parametri": the designer of a document print layout. Its pages show
// the sheet, the ten tables of items and figures, the images and codes and the preferences
// of the layout in memory (ParametriDocumento), with the page drawn by the print engine
// beside them; "OK" stores the window back into the layout and writes its file.

#include "documents/types/document_type_codes.h"
#include "foundation/windows/modal_window.h"
#include "printing/editor/layout_editor_tables.h"
#include "printing/layout/document_layout.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QWidget;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

// What an editing shows as the window opens, worked out by its caller.
struct AperturaEditorModulo {
  QString caption;               // the window title
  QString suggerimentoNome;      // Edit1's hint: the layout's name up to the first blank
  int modoModulo = 0;            // 0 a document's layout, 1 and 2 the other kinds (their pages)
  bool rettangoli = false;       // CheckBox_Rettangoli
  QString voceFoto;              // item 3 of ComboBox3_Altro and ComboBox4_Altro
  bool originali = false;        // the folder of the program's own modules is there
  bool pulsanteGemello = false;  // Button_PdfTwin
  int paginaCodici = 0;          // PageControl_Codici
};

class TFormModPdP : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormModPdP(QWidget* genitore = nullptr);

  // Shows the layout in memory as an editing opens: the values given, the first page, the
  // first cell, the preview drawn.
  void PreparaApertura(const AperturaEditorModulo& a);
  // CheckBox_Rettangoli as the person left it.
  bool RettangoliMostrati() const;

  // --- Filling and storing.
  // Fills every control and table from the layout in memory.
  void MostraParametriDocumento();
  // Reads the window into a copy of the layout in memory; errore is set by a number that
  // is not one (the copy holds 0 there).
  TParametriDocumento LeggiFinestra(bool& errore);
  // Stores the window into the layout and writes it to the file. A bad number is reported
  // once ("Dati numerici errati" with the file name) and nothing is stored or written; a
  // file that cannot be written is reported. With nomiSoloModulo clear, the names of the
  // additional data go to the document type too; with tipoSalva also the type's parameter
  // file is written (commercial documents only). True when the layout file was written.
  bool SalvaParametriFinestra(const QString& file, bool nomiSoloModulo, bool tipoSalva);

  // --- The tables.
  platform::Griglia* Tabella(int tabella) const;
  void SelezionaCella(int riga, int colonna, int tabella);
  void DuplicaRiga();
  void CancellaRiga();
  void ImpostaNomeRiga(int tabella, const QString& nome, int riga);
  void SalvaInAppunti(bool aggiungi);
  void LeggiDaAppunti();
  void AttivaDisattivaCella();
  void ScegliColoreCella();
  void ScegliTipoDisegnoCella();
  void ScegliAllineamentoCella();
  void ScegliPrefissoSuffisso();
  void ScegliCarattereRiga();
  void ApriStrumentoCella();
  void AggiornaVisibilitaModulo();
  void AggiornaVisibilitaImmagini();
  void AggiornaTastiAppunti();
  // Selects the row of the first item at a point of the page and brings its page to front.
  void CercaDatoInAnteprima(double x, double y);
  void CentraSchema();
  void ImpostaNomeDatoAggiuntivo(int riga, const QString& nome);
  void ImpostaTitoliDatiAggiuntivi(TitoliDatiAggiuntivi tipo);
  void PosizioniDefault();
  void InserisciDefaultDatoAggiuntivo();
  void CopiaRigaAnnotazioni();

  // --- Commands of the pages.
  // Stores the window into the layout in memory and draws the first page of an empty
  // document with it beside the tables.
  void AggiornaAnteprima();
  // The page point (layout units) of a pixel of the preview picture, as the preview drew it.
  void PuntoAnteprima(int pixelX, int pixelY, int& x, int& y) const;
  void CopiaDiCortesia();
  void LogoSinistra();
  void LogoDestra();
  void Filigrana();
  void SfondoPagina();
  void FineDettaglioSegue();
  void AssegnaCarattere();
  void VariaCaratteri();
  void DefaultRigaSeparatrice();
  void DefaultRigheChiareScure();
  void ScegliFileImmagineN(int n);
  void MostraInfoCostanti();
  void MostraInfoDatiAggiuntivi();
  void TrasformaRegione();
  void AggiornaStrumentoRegione();
  // Fits the columns of the ten tables to their contents while automatic widths are on
  // (AdattaColonneOk; off, every column takes the grid's standard width), counting only the
  // first 10 characters of a cell while the window is narrower than 1200 pixels, and spreads
  // the page tabs over the pages' width when each gets more than 75 pixels.
  void AdattaColonne();
  // The double click on an information box: the manual viewer on its text, then the text
  // loaded again (it may have been changed there).
  void ApriInfoManuale(bool costanti);

  // The picture of the last preview.
  QImage Anteprima() const { return anteprima_; }

  // Working state of an editing (ApriEditorModulo sets it).
  QString FileModulo;     // the file "OK" writes
  QString FileModuloPdf;  // its PDF twin
  // The type and series of the documents the layout prints: their item names, registry and
  // parameter file.
  int TipoDocumento = TipoDocFattura;
  int SerieDocumento = 0;
  bool Confermato = false;
  bool BloccaTitoli = false;
  int RigaCorrente = 0, ColonnaCorrente = 0, TabellaCorrente = 0;
  int UltimoX = 0, UltimoY = 0;
  // Automatic column widths ("Adatta" toggles them).
  bool AdattaColonneOk = true;
  // The layout as last stored in memory (opening, import, preview), which the region tool
  // works on.
  TParametriDocumento ModuloMemorizzato;

  // --- Controls (object names as the program has always named them).
  QTabWidget* PageControl1 = nullptr;
  std::array<platform::Griglia*, TabelleEditor + 1> StringGrid{};
  QLabel* Image1 = nullptr;
  QScrollArea* ScrollBox_Anteprima = nullptr;
  QPushButton* Button_Anteprima = nullptr;
  QPushButton* Button_CercaDato = nullptr;
  QCheckBox* CheckBox_Rettangoli = nullptr;
  QPushButton* BitBtn_OK = nullptr;
  QPushButton* BitBtn_Annulla = nullptr;
  QPushButton* Button_PdfTwin = nullptr;
  QPushButton* Button_ImportaO = nullptr;
  QPushButton* Button_ImportaP = nullptr;
  QPushButton* BitBtn_Help = nullptr;
  QPushButton* Button_Calc = nullptr;
  // Row tools.
  QPushButton* Button_Carattere = nullptr;
  QPushButton* Button_Disegno = nullptr;
  QPushButton* Button_Colore = nullptr;
  QPushButton* Button_Allinea = nullptr;
  QPushButton* Button_Attiva = nullptr;
  QPushButton* Button_Disattiva = nullptr;
  QPushButton* Button_Duplica = nullptr;
  QPushButton* Button_Cancella = nullptr;
  QPushButton* Button_Copia = nullptr;
  QPushButton* Button_Aggiungi = nullptr;
  QPushButton* Button_Incolla = nullptr;
  QPushButton* Button_Adatta = nullptr;
  QCheckBox* CheckBox_Taglia = nullptr;
  // Dati Aggiuntivi.
  QToolButton* ToolButton_DatiAgg = nullptr;
  QPushButton* Button_PosDefault = nullptr;
  QPushButton* Button_ValDefault = nullptr;
  QPushButton* Button_CopiaAnnot = nullptr;
  QPushButton* Button_Costanti = nullptr;
  QPushButton* Button_Chiavi = nullptr;
  QCheckBox* CheckBox_Sposta = nullptr;
  QCheckBox* CheckBox_NomeIncolla = nullptr;
  // Dimensioni.
  QLineEdit* Edit1 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QSpinBox* SpinEdit2 = nullptr;
  QSpinBox* SpinEdit3 = nullptr;
  QSpinBox* SpinEdit4 = nullptr;
  QSpinBox* SpinEdit5 = nullptr;
  QSpinBox* SpinEdit6 = nullptr;
  QLineEdit* SpinEdit7 = nullptr;
  QLabel* Label_Altezza = nullptr;
  QLabel* Label57 = nullptr;
  QLabel* Label58 = nullptr;
  QLabel* Label59 = nullptr;
  QPushButton* JvXPButton1 = nullptr;
  QPushButton* Button_FineSegue = nullptr;
  QLineEdit* Edit_Font = nullptr;
  QPushButton* Button_Font = nullptr;
  QPushButton* Button_Assegna = nullptr;
  platform::GruppoRadio* RadioGroup_Assegna = nullptr;
  QSpinBox* SpinEdit_Perc = nullptr;
  platform::GruppoRadio* RadioGroup_Varia = nullptr;
  QPushButton* Button_Varia = nullptr;
  // Region tool.
  QLineEdit* Edit_DaX = nullptr;
  QLineEdit* Edit_AX = nullptr;
  QLineEdit* Edit_DaY = nullptr;
  QLineEdit* Edit_AY = nullptr;
  platform::GruppoRadio* RadioGroup_Regione = nullptr;
  QCheckBox* CheckBox_RegX = nullptr;
  QCheckBox* CheckBox_RegY = nullptr;
  QLabel* Label_QuantX = nullptr;
  QLineEdit* Edit_QuantX = nullptr;
  QLabel* Label_QuantY = nullptr;
  QLineEdit* Edit_QuantY = nullptr;
  QPushButton* Button_Regione = nullptr;
  // Preferenze.
  QComboBox* ComboBox_St = nullptr;
  QComboBox* ComboBox1 = nullptr;
  platform::GruppoRadio* RadioGroup1 = nullptr;
  QRadioButton* RadioButton_StDpNo = nullptr;
  QRadioButton* RadioButton_StDpVt = nullptr;
  QRadioButton* RadioButton_StDpOr = nullptr;
  QCheckBox* CheckBox_Pz = nullptr;
  QCheckBox* CheckBox_sep = nullptr;
  QLineEdit* Edit_sepX1 = nullptr;
  QLineEdit* Edit_sepX2 = nullptr;
  QLineEdit* Edit_sepSp = nullptr;
  QPushButton* Panel_sep = nullptr;
  QCheckBox* CheckBox_PrzDiv = nullptr;
  QCheckBox* CheckBox_Dopo = nullptr;
  QCheckBox* CheckBox_RigVuote = nullptr;
  QPushButton* Button_DefSep = nullptr;
  QCheckBox* CheckBox_ChSc = nullptr;
  QLineEdit* Edit_ChScX1 = nullptr;
  QLineEdit* Edit_ChScX2 = nullptr;
  QPushButton* Panel_ChSc = nullptr;
  QPushButton* Button_DefChSc = nullptr;
  QCheckBox* CheckBox9 = nullptr;
  QSpinBox* SpinEdit10 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* Button_Cortesia = nullptr;
  // Immagini.
  std::array<QCheckBox*, 5> CheckBoxIm{};
  std::array<QLineEdit*, 5> EditIm{};
  std::array<QSpinBox*, 5> SpinEditImx1{}, SpinEditImx2{}, SpinEditImy1{}, SpinEditImy2{};
  std::array<QCheckBox*, 5> CheckBox_CtrX{}, CheckBox_CtrY{};
  std::array<QPushButton*, 5> Button_Sfoglia{};
  QComboBox* ComboBox3_Altro = nullptr;
  QComboBox* ComboBox4_Altro = nullptr;
  QPushButton* Button_LogoSx = nullptr;
  QPushButton* Button_LogoDx = nullptr;
  QPushButton* Button_Filigrana = nullptr;
  QPushButton* Button_Sfondo = nullptr;
  QCheckBox* CheckBox_Ft = nullptr;
  QCheckBox* CheckBox_PsDiv = nullptr;
  QLineEdit* Edit3 = nullptr;  // the photos' own pitch
  QCheckBox* CheckBox_Foto2 = nullptr;
  QCheckBox* CheckBox_Cb = nullptr;
  QCheckBox* CheckBox_CfCb = nullptr;
  // Codes: 1 to 5 and the SEPA code 6.
  QWidget* GroupBox_Codici = nullptr;
  QTabWidget* PageControl_Codici = nullptr;
  std::array<QCheckBox*, 7> CheckBox_QR{};
  std::array<QLineEdit*, 7> Edit_X_QR{}, Edit_Y_QR{}, Edit_L_QR{}, Edit_H_QR{};
  std::array<QComboBox*, 7> ComboBox_QR{};
  std::array<QPlainTextEdit*, 7> Memo_QR{};
  QLineEdit* Edit1_Ben = nullptr;
  QLineEdit* Edit2_IBAN = nullptr;
  QLineEdit* Edit3_BIC = nullptr;
  QLineEdit* Edit4_Imp = nullptr;
  QLineEdit* Edit5_Caus = nullptr;
  QLabel* Label_cf = nullptr;
  QWidget* Panel2 = nullptr;
  QWidget* Panel3 = nullptr;
  QTextEdit* RichEdit1 = nullptr;
  QTextEdit* RichEdit2 = nullptr;

 protected:
  void FormShow() override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  // Controls bound to a setting of the layout, filled and read in one loop each.
  struct LegameIntero {
    QSpinBox* w = nullptr;
    std::int32_t TParametriDocumento::*campo;
  };
  struct LegameReale {
    QLineEdit* w = nullptr;
    double TParametriDocumento::*campo;
  };
  struct LegameFlag {
    QCheckBox* w = nullptr;
    bool TParametriDocumento::*campo;
  };
  struct LegameTesto {
    QLineEdit* w = nullptr;
    QString TParametriDocumento::*campo;
  };
  std::vector<LegameIntero> interi_;
  std::vector<LegameReale> reali_;
  std::vector<LegameFlag> flag_;
  std::vector<LegameTesto> testi_;

  QSpinBox* Intero(QFormLayout* f, const char* nome, const QString& etichetta,
                   std::int32_t TParametriDocumento::*campo);
  QLineEdit* Reale(QFormLayout* f, const char* nome, const QString& etichetta,
                   double TParametriDocumento::*campo);
  QCheckBox* Flag(QFormLayout* f, const char* nome, const QString& etichetta,
                  bool TParametriDocumento::*campo);
  QLineEdit* Testo(QFormLayout* f, const char* nome, const QString& etichetta,
                   QString TParametriDocumento::*campo);

  QWidget* CreaPaginaDimensioni();
  QWidget* CreaPaginaTabella(int tabella);
  QWidget* CreaPaginaImmagini();
  QWidget* CreaPaginaPreferenze();
  QWidget* CreaStrumenti();
  void MostraEtichetteSchema();
  void ImpostaColorePannello(QPushButton* pannello, int colore);
  int ColorePannello(const QPushButton* pannello) const;
  void ScegliColorePannello(QPushButton* pannello);
  void MostraImmagine();
  // The current table's row and its grid; null when no row of an item table is current.
  platform::Griglia* TabellaCorrenteGriglia() const;
  void FineStrumento();

  // Controls shown only while their "Inserire" is ticked: the photo fields, the detail
  // barcode fields, each image's captions and each code placement's captions.
  std::vector<QWidget*> campiFoto_, campiCodBarre_;
  std::array<std::vector<QWidget*>, 5> etichetteImmagini_{};
  std::array<std::vector<QWidget*>, 7> etichetteCodici_{};

  QImage anteprima_;
  std::array<int, 3> colori_{};  // the colours of Panel_sep and Panel_ChSc (index 1, 2)
  TParametriDocumento originale_;
};

// The colour dialog on a Windows colour value (a negative one as black): true, with the
// chosen colour, when confirmed; "Colore selezionato errato" and false on a bad choice.
bool ScegliColoreModulo(int& colore);

}  // namespace qo
