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
  QTabWidget* PageControl1;
  std::array<platform::Griglia*, TabelleEditor + 1> StringGrid{};
  QLabel* Image1;
  QScrollArea* ScrollBox_Anteprima;
  QPushButton* Button_Anteprima;
  QPushButton* Button_CercaDato;
  QCheckBox* CheckBox_Rettangoli;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;
  QPushButton* Button_PdfTwin;
  QPushButton* Button_ImportaO;
  QPushButton* Button_ImportaP;
  QPushButton* BitBtn_Help;
  QPushButton* Button_Calc;
  // Row tools.
  QPushButton* Button_Carattere;
  QPushButton* Button_Disegno;
  QPushButton* Button_Colore;
  QPushButton* Button_Allinea;
  QPushButton* Button_Attiva;
  QPushButton* Button_Disattiva;
  QPushButton* Button_Duplica;
  QPushButton* Button_Cancella;
  QPushButton* Button_Copia;
  QPushButton* Button_Aggiungi;
  QPushButton* Button_Incolla;
  QPushButton* Button_Adatta;
  QCheckBox* CheckBox_Taglia;
  // Dati Aggiuntivi.
  QToolButton* ToolButton_DatiAgg;
  QPushButton* Button_PosDefault;
  QPushButton* Button_ValDefault;
  QPushButton* Button_CopiaAnnot;
  QPushButton* Button_Costanti;
  QPushButton* Button_Chiavi;
  QCheckBox* CheckBox_Sposta;
  QCheckBox* CheckBox_NomeIncolla;
  // Dimensioni.
  QLineEdit* Edit1;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  QSpinBox* SpinEdit4;
  QSpinBox* SpinEdit5;
  QSpinBox* SpinEdit6;
  QLineEdit* SpinEdit7;
  QLabel* Label_Altezza;
  QLabel* Label57;
  QLabel* Label58;
  QLabel* Label59;
  QPushButton* JvXPButton1;
  QPushButton* Button_FineSegue;
  QLineEdit* Edit_Font;
  QPushButton* Button_Font;
  QPushButton* Button_Assegna;
  platform::GruppoRadio* RadioGroup_Assegna;
  QSpinBox* SpinEdit_Perc;
  platform::GruppoRadio* RadioGroup_Varia;
  QPushButton* Button_Varia;
  // Region tool.
  QLineEdit* Edit_DaX;
  QLineEdit* Edit_AX;
  QLineEdit* Edit_DaY;
  QLineEdit* Edit_AY;
  platform::GruppoRadio* RadioGroup_Regione;
  QCheckBox* CheckBox_RegX;
  QCheckBox* CheckBox_RegY;
  QLabel* Label_QuantX;
  QLineEdit* Edit_QuantX;
  QLabel* Label_QuantY;
  QLineEdit* Edit_QuantY;
  QPushButton* Button_Regione;
  // Preferenze.
  QComboBox* ComboBox_St;
  QComboBox* ComboBox1;
  platform::GruppoRadio* RadioGroup1;
  QRadioButton* RadioButton_StDpNo;
  QRadioButton* RadioButton_StDpVt;
  QRadioButton* RadioButton_StDpOr;
  QCheckBox* CheckBox_Pz;
  QCheckBox* CheckBox_sep;
  QLineEdit* Edit_sepX1;
  QLineEdit* Edit_sepX2;
  QLineEdit* Edit_sepSp;
  QPushButton* Panel_sep;
  QCheckBox* CheckBox_PrzDiv;
  QCheckBox* CheckBox_Dopo;
  QCheckBox* CheckBox_RigVuote;
  QPushButton* Button_DefSep;
  QCheckBox* CheckBox_ChSc;
  QLineEdit* Edit_ChScX1;
  QLineEdit* Edit_ChScX2;
  QPushButton* Panel_ChSc;
  QPushButton* Button_DefChSc;
  QCheckBox* CheckBox9;
  QSpinBox* SpinEdit10;
  QLineEdit* Edit2;
  QPushButton* Button_Cortesia;
  // Immagini.
  std::array<QCheckBox*, 5> CheckBoxIm{};
  std::array<QLineEdit*, 5> EditIm{};
  std::array<QSpinBox*, 5> SpinEditImx1{}, SpinEditImx2{}, SpinEditImy1{}, SpinEditImy2{};
  std::array<QCheckBox*, 5> CheckBox_CtrX{}, CheckBox_CtrY{};
  std::array<QPushButton*, 5> Button_Sfoglia{};
  QComboBox* ComboBox3_Altro;
  QComboBox* ComboBox4_Altro;
  QPushButton* Button_LogoSx;
  QPushButton* Button_LogoDx;
  QPushButton* Button_Filigrana;
  QPushButton* Button_Sfondo;
  QCheckBox* CheckBox_Ft;
  QCheckBox* CheckBox_PsDiv;
  QLineEdit* Edit3;  // the photos' own pitch
  QCheckBox* CheckBox_Foto2;
  QCheckBox* CheckBox_Cb;
  QCheckBox* CheckBox_CfCb;
  // Codes: 1 to 5 and the SEPA code 6.
  QWidget* GroupBox_Codici;
  QTabWidget* PageControl_Codici;
  std::array<QCheckBox*, 7> CheckBox_QR{};
  std::array<QLineEdit*, 7> Edit_X_QR{}, Edit_Y_QR{}, Edit_L_QR{}, Edit_H_QR{};
  std::array<QComboBox*, 7> ComboBox_QR{};
  std::array<QPlainTextEdit*, 7> Memo_QR{};
  QLineEdit* Edit1_Ben;
  QLineEdit* Edit2_IBAN;
  QLineEdit* Edit3_BIC;
  QLineEdit* Edit4_Imp;
  QLineEdit* Edit5_Caus;
  QLabel* Label_cf;
  QWidget* Panel2;
  QWidget* Panel3;
  QTextEdit* RichEdit1 = nullptr;
  QTextEdit* RichEdit2 = nullptr;

 protected:
  void FormShow() override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  // Controls bound to a setting of the layout, filled and read in one loop each.
  struct LegameIntero {
    QSpinBox* w;
    std::int32_t TParametriDocumento::*campo;
  };
  struct LegameReale {
    QLineEdit* w;
    double TParametriDocumento::*campo;
  };
  struct LegameFlag {
    QCheckBox* w;
    bool TParametriDocumento::*campo;
  };
  struct LegameTesto {
    QLineEdit* w;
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
