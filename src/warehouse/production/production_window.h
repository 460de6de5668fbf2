#pragma once

// The production window ("Produzione"): the finished articles to produce, read from the
// production work file "NfDisLav.tmp" that the caller writes, their work bill ("Distinta di
// Lavorazione") on the pages "Distinta", "Esplosione" and "Riepilogo", and the launch, which
// loads the products and unloads their components.

#include "documents/store/document.h"
#include "foundation/windows/modal_window.h"
#include "warehouse/article_info.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/production/work_bill.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace qo {

namespace platform {
class Griglia;
}
struct RecArchivio;

// Set by a successful launch; the rows editor reads it after the call.
extern bool ProduzioneTerminata;

// The window on the articles archive: carica reads the work file, lanciaSubito launches the
// production without showing the window; tipoDoc is the type of the document it is opened
// from (the price format of imported rows and of the costs) and marcatore that document's
// reference tag, both going to the stock update (empty from the menus), datiDocumento is the "|"
// list of the document's data for the reference texts (DatiDocumentoProduzione) and descrizione the
// movements' description (the saved one, else "Produzione", when empty). documento is the
// document it is opened from, whose header heads the labels of the rows (null when it is opened
// from no document: the labels then have an empty header of type tipoDoc).
void ApriProduzione(RecArchivio* archivio, bool carica, bool lanciaSubito, int tipoDoc,
                    const QString& marcatore, const QString& datiDocumento,
                    const QString& descrizione, const Documento* documento = nullptr);

void AzzeraStatoProduzione();

class TFormDisLav : public FinestraModale, public EtichetteInfoArticolo {
  Q_OBJECT

 public:
  explicit TFormDisLav(QWidget* genitore = nullptr);

  // The parameters shown on the pages and read back.
  void ImpostaParametri(const ParametriProduzione& p);
  ParametriProduzione Parametri() const;
  // The commands that need rows enabled when the grid has a used row.
  void AggiornaComandi();

  RecArchivio* archivio = nullptr;
  int tipoDoc = 0;
  QString marcatore;
  QString datiDocumento;
  // The type and header of the document the window is opened from (no rows): the labels of
  // the rows are printed with them.
  Documento testataEtichette;

  QWidget* ToolBar1;
  QPushButton* ToolButton_Lancio;
  QPushButton* ToolButton_Distinta;
  QPushButton* ToolButton_Sospendi;
  QPushButton* ToolButton_Esci;
  QPushButton* ToolButton_Stampa;
  QPushButton* ToolButton_Etc;
  QPushButton* ToolButton_Ricerca;
  QPushButton* ToolButton_Rapida;
  QPushButton* ToolButton_Articoli;
  QPushButton* ToolButton_Grafico;
  QPushButton* ToolButton_db;
  QPushButton* ToolButton_Analisi;
  QPushButton* ToolButton_Foto;
  QPushButton* ToolButton_Calc;
  QPushButton* ToolButton_Cancella;
  QPushButton* ToolButton_Azzera;
  QPushButton* ToolButton_DatiColonna;
  QPushButton* ToolButton_Copia;
  QPushButton* ToolButton_AggiungiSu;
  QPushButton* ToolButton_Incolla;
  QPushButton* ToolButton_Importa;
  QPushButton* ToolButton_ParImporta;
  platform::Griglia* StringGrid1;
  QTabWidget* PageControl1;
  QWidget* TabSheet_Info;
  QWidget* TabSheet_Dati;
  QWidget* TabSheet_Distinta;
  QWidget* TabSheet_Esplosione;
  QWidget* TabSheet_Riepilogo;
  // Page "Info": the article labels of EtichetteInfoArticolo and these.
  QLabel* Label42;
  QGroupBox* GroupBox_Max;
  QLabel* Label31;
  QLabel* Label32;
  QCheckBox* CheckBox1g;
  QComboBox* ComboBox1;
  QSpinBox* Sp_Livello;
  QPushButton* Button_Sav;
  QPushButton* Button_log;
  QPushButton* Button_Help;
  QPushButton* Button_Visualizza;
  // Page "Dati".
  QLineEdit* Edit1;
  QSpinBox* SpinEdit1;
  QLineEdit* Edit2;
  QSpinBox* SpinEdit2;
  QDateEdit* DateTimePicker1;
  QComboBox* ComboBox_Etc;
  QLineEdit* Edit_Rif;
  QPushButton* Button_Tab;
  QCheckBox* CheckBox_gmz;
  // Page "Distinta".
  platform::Griglia* StringGrid2;
  QPushButton* Button_Agg_dis;
  QPushButton* Button_Stampa_dis;
  QPushButton* Button_Ordina;
  QPushButton* Button_Ordine;
  QRadioButton* RadioButton_QtaServ;
  QRadioButton* RadioButton_QtaOrd;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  // Page "Esplosione".
  platform::Griglia* StringGrid_espl;
  QPushButton* Button_Agg_espl;
  QPushButton* Button_Stampa_espl;
  QLabel* Label2_espl;
  QLabel* Label5_espl;
  QLabel* Label30_pe;
  // Page "Riepilogo".
  platform::Griglia* StringGrid_riep;
  QPushButton* Button_Agg_riep;
  QPushButton* Button_Stampa_riep;
  QCheckBox* CheckBox_Raggr;
  QLabel* Label3_riep;
  QLabel* Label30_pr;

  // The changed cell of the grid checked as when it is left.
  void ConcludiCella();
  // The rows of a list put after the grid's rows.
  void AccodaRighe(const RigheDocumento& righe);

 public slots:
  void LanciaProduzione();
  void CalcolaDistintaLavorazione();
  void CreaOrdineClick();
  void SospendiClick();
  void StampaClick();
  void StampaRisultatoClick(int pagina);
  void EtichetteClick();
  void RicercaClick(bool rapida);
  void NuovoLottoClick();
  void VisualizzaArticoloClick();
  void GraficoClick();
  void DistintaBaseClick();
  void AnalisiClick();
  void FotoClick();
  void CalcolatriceClick();
  void CancellaClick();
  void AzzeraClick();
  void DatiColonnaClick();
  void CopiaSuClick(bool aggiungi);
  void IncollaDaClick();
  void ImportaDatiClick();
  void OrdinaClick();
  void Button_TabClick();
  void Button_HelpClick();
  void Button_SavClick();
  void Button_logClick();
  void AggiornaInfoProduzione();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void FormShow() override;

 private:
  // The grid's column-width commands ("Larghezza Colonne"): fit, store, fit now; widths are
  // stored under the window's name, "_" and the grid's name.
  QString ChiaveColonne(const platform::Griglia& g) const;
  void AggiungiMenuLarghezze(platform::Griglia* g);
  void LarghezzeRisultato(platform::Griglia& g);
  bool TastoGriglia(int tasto);
  void LarghezzeColonne();
  void CellaCambiata(int riga, int colonna);
  ContestoRiferimento Contesto() const;
  QString TitoloStampa(const QString& pagina) const;
  void SelezionaPaginaDopo();

  RigheDocumento righe_;
  EsplosioneLavorazione esplosione_;
  bool daOrdinare_ = false;
  int cellaColonna_ = -1;
  int cellaRiga_ = -1;
  QString cellaTesto_;
  bool tastoDigitato_ = false;
  bool riempimento_ = false;
  QString configurazioneStampa_;
  bool larghezzeMemorizzate_ = false;
};

}  // namespace qo
