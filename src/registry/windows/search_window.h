#pragma once

// The search window (TFormRicer, caption "Ricerca"): the one place through which every area
// finds and picks customers, suppliers, articles, contacts and the other archives. One
// instance lives from the start to the end of the program; each entry routine binds it to an
// open archive, shows it and reports whether a choice was confirmed. The choice is read from
// the archive's elements: every element with ValidoSel, and PElemtr the first of them.

#include "platform/grid.h"
#include "registry/archive/archive_context.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include <vector>

class QAction;
class QCheckBox;
class QMenu;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TFrameVsFt;

// Set only by SelezionaElementoCodice when its first search found something (the window was
// then offered).
extern bool RicercaConRisultati;
// The call was confirmed.
extern bool SceltaConfermata;

inline const QString TuttiICampi = QStringLiteral(">>>  Tutti i campi  <<<");

// "gli " before 8, 11 and 80..89 (and the like: a count text "11" or starting with "8"), "i "
// otherwise.
QString ArticoloConteggio(const QString& conteggio);

class TFormRicer : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRicer(QWidget* parent = nullptr);

  // One condition row: field, condition, value (with its history) and the field's table.
  struct RigaCondizione {
    QComboBox* campo;
    QComboBox* condizione;
    QComboBox* valore;
    QPushButton* tabella;
    QPushButton* piu;  // "+" / "-" of rows 2 and 3
  };
  RigaCondizione Riga1, Riga2, Riga3;
  QWidget* Panel_ric;
  QLabel* Label_campo;
  QLabel* Label_condz;
  QLabel* Label7;
  QLabel* Label_tutti;
  platform::Griglia* DrawGrid1;  // the result table: N., Selez., the search columns
  QPushButton* BitBtn1;          // Ricerca su archivio
  QPushButton* BitBtn2;          // Ricerca sui ...
  QPushButton* BitBtn9;          // Vis. tutti
  QPushButton* Button_RicAll;
  QPushButton* Button_Inc;
  QPushButton* Button_IncVai;
  QPushButton* Button_RicRapida;
  QPushButton* Button_RicGruppi;
  QPushButton* Button_disb;
  QPushButton* BitBtn3;       // Ok elemento ...
  QPushButton* BitBtn5;       // Tutti tab.
  QPushButton* BitBtn7;       // Tutto l'archivio
  QPushButton* BitBtn4;       // Annulla
  QPushButton* SpeedButton1;  // Seleziona / deseleziona
  QPushButton* SpeedButton3;  // Nuovo
  QPushButton* SpeedButton6;  // bill-of-materials tree
  QPushButton* BitBtn_Prec;
  QPushButton* BitBtn_Succ;
  QPushButton* BitBtn_Help;
  QCheckBox* CheckBox1;  // Seleziona un solo ...
  QCheckBox* CheckBox2;  // Vai all'inizio dopo ogni ricerca
  QCheckBox* CheckBox3;  // Visualizza Risultati
  QCheckBox* CheckBox4;  // Seleziona se trovato uno solo
  QCheckBox* CheckBox_Otmz;
  QCheckBox* CheckBox_RicA1;  // Ricerca solo lettere e numeri
  QCheckBox* CheckBox_dpl;
  QCheckBox* CheckBox_Blocca;
  QCheckBox* CheckBox_RicCat;
  QCheckBox* CheckBox_VisArtCmp;
  QCheckBox* CheckBox_VisColr;
  QCheckBox* CheckBox_VisFoto;
  platform::GruppoRadio* RadioGroup1_Attv;
  platform::GruppoRadio* RadioGroup_gia;
  QGroupBox* GroupBox2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label8;
  QLabel* Label_Tempo;
  QAction* VisualizzaNCampo1;
  QAction* Selezionaunosolo1;
  // The parameter sets and the action after a load (search_parameters.cpp).
  QPushButton* Button_SavConf;  // Memorizza gli attuali Parametri
  QPushButton* Button_LegConf;  // Carica i Parametri memorizzati
  QPushButton* Button_DefConf;  // the "Default" set
  QCheckBox* CheckBox_Avvia;    // Avvia ricerca
  QLabel* Label_Azione;
  QComboBox* ComboBox_Azione;
  // The result table's tools (search_result_table.cpp).
  QLabel* Label_Pos;
  QPushButton* Button_Ord;     // Ordina i risultati
  QPushButton* Button_OptCol;  // Ottimizza larghezza colonne
  QPushButton* Button_trovE;   // Trova ...
  QPushButton* Button_succE;   // Trova successivo
  QPushButton* BitBtn6;        // Catalogo
  QMenu* PopupMenu1;
  QAction* Ordinairisultati1;
  QAction* Ottimizzalarghezzacolonne1;
  QAction* Larghezzacolonnedidefault1;
  QAction* ColonneFisse0;
  QAction* ColonneFisse2;
  QAction* ColonneFisse3;
  QAction* Copia1;
  QAction* AssegnavaloreDatoattivo1;
  QAction* RicercaquestoDato1;
  QAction* Creatabellaassalcampo1;
  QAction* AnalisiDatiGenerico1;
  QAction* AnalisiDatiNumerico1;
  // The photo of the current row.
  QWidget* Panel_VisFoto;
  TFrameVsFt* FrameVsFt1;
  QPushButton* Button_InsFoto;
  QPushButton* Button_ExpFoto;
  QAction* VisualizzaFoto1;
  QAction* InserisciFoto1;
  QAction* EsportaFoto1;
  QAction* ImportaleFotopertuttidaCodice1;

  // --- The work of the window (the archive is the one of the current call).
  void PreparaRicerca(bool storia, bool multipla);
  void ScriviIntestazioni();
  void InizializzaComboBox();
  void RiempiGriglia(bool filtri);
  void AggiornaEtichette();
  void AvviaRicerca(bool archivioIntero, bool applica, bool mostraTutti, bool usaRighe);
  bool RicercaRapida(bool chiudi);
  bool RicercaPerGruppi();
  void FiltraAttiviGiacenza();
  void CercaTuttoSenzaFiltri();
  void MostraRiga(int riga, bool visibile);  // condition rows 2 and 3
  void AggiornaRigheCondizione();
  // Choosing.
  void InvertiMarcatore(int riga);
  void TrasferisciSelezione();
  void Conferma();
  void ScegliTuttiTabella();
  void ScegliTuttoArchivio();
  void SelezionaDeseleziona();
  // The element on a row of the table (null outside the results).
  ELEM* ElementoRiga(int riga) const;
  int PosizioneCampoRiga(const RigaCondizione& r) const;
  // Closing: history, options, remembered values.
  void ChiudiRicerca();
  // The photo panel shown or hidden by "Visualizza Foto", and the photo of the current row.
  void AggiornaPannelloFoto();
  void MostraFotoRiga();
  // The photo commands: a photo for the current row, the export of the table's photos, the
  // import of photos named after the codes.
  void InserisciFotoRiga();
  void EsportaFotoTabella();
  void ImportaFotoTabella();
  // The rows' elements in table order.
  std::vector<const ELEM*> ElementiTabella() const;
  // The picture file chosen last in this run (its folder starts the next choice).
  QString UltimaFotoScelta;

  // --- The result table (search_result_table.cpp).
  void ColoraCellaRisultato(int colonna, int riga, platform::AspettoCella& aspetto);
  // The table column of the field chosen in row 1; −1 with "Tutti i campi".
  int ColonnaEvidenziata() const;
  // The last row holding text in the first search column.
  int UltimaRigaRisultati() const;
  // The widths kept for the archive (or the defaults) applied when the archive changed since
  // the last call; the widths stored when they changed, at the end of a call.
  void ApplicaLarghezzeColonne();
  void SalvaLarghezzeColonne();
  void LarghezzeColonnePredefinite();
  void OttimizzaColonne(bool comando);
  void ImpostaColonneFisse(int n);
  void OrdinaRisultati();
  void CreaTabellaCampo();
  void AnalisiCampo(bool numerico);
  void MostraCatalogo();
  void MostraAlbero();
  // The text of a result cell: the row's number in column 0, the i-th result's field in the
  // search columns (from column 2; a category's number with its name when the archive
  // decodes them), empty past the results.
  QString TestoCellaRisultato(int colonna, int i) const;
  void TrovaInTabella(bool successivo);
  // The current cell's value into the lowest visible value box, its field selected; with cerca
  // the search on the archive runs.
  void AssegnaValoreAttivo(bool assegna, bool cerca);
  void ClicIntestazione(int colonna);
  RigaCondizione& RigaPiuBassa();
  // The mask of the results shown and the buttons of the history, as the window opens.
  void PreparaStorico();

  // State of the current call.
  RecArchivio* Archivio = nullptr;
  bool NuovoRichiesto = false;
  bool FinestraAperta = false;
  bool SceltaAutomatica = false;
  bool MultiplaConsentita = false;
  bool FotoConsentite = false;
  bool TabellaOrdinata = false;
  bool StoriaCambiata = false;
  int NumeroRisultati = 0;
  int TotaleElementi = 0;
  QString TestoTotale;
  std::int32_t MascheraCorrente = 0;  // the bit of the stored result shown
  int ArchivioLarghezze = -1;         // the archive whose column widths are applied
  bool OttimizzaConIntestazione = false;
  bool TrovatoInTabella = false;
  int ColonnaAttiva = -1;  // the current column, or the heading clicked last ("N.", "Selez.")

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  RigaCondizione CreaRiga(const char* suffisso);
  void CreaStrumenti();
  std::vector<ELEM*> elementiRighe_;  // the element of each result row (row r at r − 1)
  QElapsedTimer cronometro_;
};

extern TFormRicer* FormRicer;
// The window, created when nothing created it yet (the program creates it at start).
TFormRicer& FinestraRicerca();
// The value boxes refilled with the search history at the next search: the company change
// calls it, since the new company's registries may carry the numbers of the ones left.
void AzzeraStatoRicercaAzienda();
// Frees the window and puts the choice flags and the remembered columns and history back to
// their start values (AzzeraStatoArchivi calls it).
void AzzeraStatoFinestraRicerca();

// --- Entry routines.
bool InizializzaRicerca(RecArchivio* archivio, const QString& titolo, const QString& testo,
                        bool soloUno, bool tuttiOk, bool nuovoOk, bool fotoOk, bool distintaOk,
                        bool rapidaOk, bool bloccaOk, int numeroCampo, int indiceCondizione);
bool RicercaElementi(RecArchivio* archivio, const QString& titolo, bool soloUno, bool tuttiOk,
                     bool nuovoOk, bool fotoOk, bool distintaOk, bool rapidaOk);
// Searches the articles for the text (code field 1, else field 3) and offers the window only
// when something matched.
bool SelezionaElementoCodice(RecArchivio* archivio, const QString& testo, bool codiceOk,
                             bool giacenzaOk);
// The chosen element's value of the field (outer characters below 33 removed); the out text
// starts as the given one.
bool ScegliElementoArchivio(int numeroCampo, RecArchivio* archivio, const QString& testo,
                            QString& risultato, bool nuovoOk);
// Without the article search of the warehouse commands, every article is chosen at once.
bool SelezionaArticoliSenzaRicerca();

}  // namespace qo
