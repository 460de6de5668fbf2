/*
 * Shows and edits the list that ties each customisable layout type to a layout file. Grid row 1 is
 * type 101, row 2 is type 102 and so on; the names alone go back to the list file, so a name's
 * position is its type. The window starts in view mode, "Mod.Lista" turns on editing, and the grid
 * is the sole holder of the changes until "Salva" writes them. The free functions at the end check
 * access, load the document parameters and show the window, once or repeatedly for successive
 * series.
 */
#include "exchange/filconad/filconad_list_window.h"

#include "document_header/current_document.h"
#include "document_header/series_choice.h"
#include "document_output/filconad_list.h"
#include "documents/store/document_lists.h"
#include "documents/types/document_type_parameters.h"
#include "exchange/edi_formats.h"
#include "exchange/filconad/filconad_layout_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/neighbour_services.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "registry/tables/grid_helpers.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextEdit>

namespace qo {

namespace {

const QString FcdCaptionLista = QStringLiteral("Lista tracciati record FILCONAD personalizzabili");

// The bare name of a chosen layout file with initial capitals ("ALFA BETA.pfc" -> Alfa Beta).
QString FcdNomeScelto(const QString& percorso) {
  QString nome;
  InizialiMaiuscole(NomeFileNudo(percorso), nome);
  return nome;
}

// Shows the information text of the row in the help panel; a double click enlarges it.
class FcdFiltroHelp : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonDblClick) {
      ApriManualeCorrente();
      // The filter sits on the viewport, whose parent is the text box itself, so the box is found
      // from the object that received the event.
      if (auto* casella = qobject_cast<QTextEdit*>(oggetto->parent()))
        CaricaInfoRtf(casella, true, QStringLiteral("FormLegPfc"), -1);
      // Reporting the event as handled keeps the text box from also treating the double click as a
      // word selection.
      return true;
    }
    return QObject::eventFilter(oggetto, evento);
  }
};

}  // namespace

TFormLegPfc::TFormLegPfc(QWidget* genitore)
    : FinestraModale(genitore, "TFormLegPfc", FcdCaptionLista) {
  using platform::CreaControllo;
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 2, 2, 1, 0);
  StringGrid1->ImpostaCella(0, 0, QStringLiteral("Tipo"));
  StringGrid1->ImpostaCella(1, 0, QStringLiteral("Nome File"));
  StringGrid1->ImpostaSelezioneRiga(false);
  RichEdit1 = CreaControllo<QTextEdit>(this, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setToolTip(QStringLiteral("Fare doppio clic per ingrandire l'Help"));
  RichEdit1->setMaximumWidth(260);
  // Mouse events of a QTextEdit arrive at its viewport, so a filter on the box itself would miss
  // the double click. RichEdit1 is the filter's parent and deletes it.
  RichEdit1->viewport()->installEventFilter(new FcdFiltroHelp(RichEdit1));

  BtnModLista = CreaControllo<QPushButton>(this, "BtnModLista", QStringLiteral("Mod.Lista"));
  BtnModLista->setToolTip(
      QStringLiteral("Consente la modifica della lista dei tracciati record FILCONAD "
                     "personalizzabili"));
  BtnInserisci = CreaControllo<QPushButton>(this, "BtnInserisci", QStringLiteral("Inserisci"));
  BtnInserisci->setToolTip(QStringLiteral("Inserisce in coda un nuovo Tracciato Record"));
  BtnSostituisci =
      CreaControllo<QPushButton>(this, "BtnSostituisci", QStringLiteral("Sostituisci"));
  BtnSostituisci->setToolTip(
      QStringLiteral("Consente di sostituisce il Tracciato Record presente sulla riga attiva"));
  BtnCancella = CreaControllo<QPushButton>(this, "BtnCancella", QStringLiteral("Cancella"));
  BtnCancella->setToolTip(
      QStringLiteral("Cancella il Tracciato Record presente sulla riga attiva"));
  BtnTracciato = CreaControllo<QPushButton>(this, "BtnTracciato", QStringLiteral("Tracciato"));
  BtnTracciato->setToolTip(
      QStringLiteral("Consente di modificare i dati relativi al Tracciato Record presente sulla "
                     "riga attiva"));
  BtnSalva = CreaControllo<QPushButton>(this, "BtnSalva", QStringLiteral("Salva"));
  BtnSalva->setToolTip(
      QStringLiteral("Salva la lista con i tracciati record FILCONAD personalizzabili"));
  BtnChiudi = CreaControllo<QPushButton>(this, "BtnChiudi", QStringLiteral("Chiudi"));
  BtnChiudi->setToolTip(
      QStringLiteral("Annulla eventuali modifiche effettuate sulla lista dei tracciati record "
                     "FILCONAD personalizzabili"));
  BtnStampa = CreaControllo<QPushButton>(this, "BtnStampa", QStringLiteral("Stampa"));
  BtnStampa->setToolTip(
      QStringLiteral("Stampa la lista dei tracciati record FILCONAD personalizzabili"));

  // The three editing buttons share one container so that ImpostaModoModifica can show or hide
  // them with a single call.
  PanelModifica = Contenitore(platform::LayoutRiga({BtnInserisci, BtnSostituisci, BtnCancella}));
  PanelModifica->setObjectName(QStringLiteral("PanelModifica"));
  auto* pannello =
      Contenitore(platform::LayoutRiga({BtnModLista, PanelModifica, BtnTracciato,
                                        platform::Elastico{}, BtnStampa, BtnSalva, BtnChiudi}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {platform::LayoutRiga({StringGrid1, RichEdit1}), pannello});
  resize(760, 460);
  MantieniGeometria();

  connect(BtnModLista, &QPushButton::clicked, this, [this] { ImpostaModoModifica(true); });
  connect(BtnInserisci, &QPushButton::clicked, this, &TFormLegPfc::BtnInserisciClick);
  connect(BtnSostituisci, &QPushButton::clicked, this, &TFormLegPfc::BtnSostituisciClick);
  connect(BtnCancella, &QPushButton::clicked, this, &TFormLegPfc::BtnCancellaClick);
  connect(BtnTracciato, &QPushButton::clicked, this, &TFormLegPfc::BtnTracciatoClick);
  connect(BtnSalva, &QPushButton::clicked, this, &TFormLegPfc::BtnSalvaClick);
  connect(BtnStampa, &QPushButton::clicked, this, &TFormLegPfc::BtnStampaClick);
  // The same button reads "Chiudi" or "Annulla" according to the mode. Both close the window by
  // reject, and since only BtnSalvaClick writes the list, edits in the grid are dropped.
  connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::reject);
  // Connected before the list is loaded at the end of the constructor, so the selection of the
  // first row made there already brings up its help text and sets the buttons.
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this,
          [this](int riga, int, int, int) {
            CaricaInfoRtf(RichEdit1, true, QStringLiteral("FormLegPfc"), riga);
            AggiornaPulsanti();
          });
  // Row 0 holds the column titles and opens nothing. In edit mode the double click does not open
  // the layout either; the "Tracciato" button still does.
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga, int) {
    if (!modifica_ && riga >= 1) BtnTracciatoClick();
  });
  // Enter completes the name in column 1 and moves down one row in the same column, staying put on
  // the last row. Other keys return false, meaning not handled here.
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    CompletaCellaGriglia(*StringGrid1, 1);
    const int riga = StringGrid1->currentRow();
    if (riga + 1 < StringGrid1->rowCount())
      StringGrid1->setCurrentCell(riga + 1, StringGrid1->currentColumn());
    return true;
  };

  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
  CaricaListaNfPfc();
  ImpostaModoModifica(false);
}

void TFormLegPfc::CaricaListaNfPfc() {
  QStringList nomi;
  // The qo:: prefix is needed: inside the class the plain name finds this method, which takes no
  // argument, and hides the free function that reads the file.
  const bool letto = qo::CaricaListaNfPfc(nomi);
  // Only a failed read brings in "Default". A list that was read but is empty leaves the grid with
  // its title row alone.
  if (!letto) nomi = QStringList{QStringLiteral("Default")};
  {
    // The inner block ends the guard's life before the current cell is chosen and the columns are
    // sized.
    platform::AggiornamentoGriglia blocco(*StringGrid1);
    StringGrid1->setRowCount(int(nomi.size()) + 1);
    for (qsizetype i = 0; i < nomi.size(); ++i) {
      // The type is worked out from the position, not read from the list: index 0 goes to row 1 as
      // 101, index 2 to row 3 as 103. BtnInserisciClick must number its rows the same way.
      StringGrid1->ImpostaCella(0, int(i) + 1, QString::number(101 + i));
      StringGrid1->ImpostaCella(1, int(i) + 1, nomi.at(i));
    }
  }
  if (StringGrid1->rowCount() > 1) StringGrid1->setCurrentCell(1, 1);
  AdattaColonne();
  AggiornaPulsanti();
}

// Blank names are returned too. Leaving them out would move the later names up and so change their
// types.
QStringList TFormLegPfc::NomiGriglia() const {
  QStringList nomi;
  for (int r = 1; r < StringGrid1->rowCount(); ++r) nomi.append(StringGrid1->Cella(1, r));
  return nomi;
}

// Within this class the switch goes one way: the constructor sets view mode, "Mod.Lista" sets edit
// mode, and the way out is to save or to close the window.
void TFormLegPfc::ImpostaModoModifica(bool modifica) {
  modifica_ = modifica;
  BtnModLista->setVisible(!modifica);
  PanelModifica->setVisible(modifica);
  BtnSalva->setVisible(modifica);
  BtnChiudi->setText(modifica ? QStringLiteral("Annulla") : QStringLiteral("Chiudi"));
  StringGrid1->ImpostaModifica(modifica);
  AggiornaPulsanti();
}

// True when the current row is a data row with a type number. The range is tested first, so that
// no cell is read when there is no current row (-1) or when it is the title row.
bool TFormLegPfc::RigaAttivaConTipo() const {
  const int riga = StringGrid1->currentRow();
  return riga >= 1 && riga < StringGrid1->rowCount() &&
         !StringGrid1->Cella(0, riga).trimmed().isEmpty();
}

void TFormLegPfc::AggiornaPulsanti() {
  const bool attiva = RigaAttivaConTipo();
  BtnSostituisci->setEnabled(attiva);
  BtnCancella->setEnabled(attiva);
  BtnTracciato->setEnabled(attiva);
}

// Gives 16% of the visible width to the type and the rest, less 4 pixels, to the name, which never
// goes below 60. With a width of 500 the columns take 80 and 416.
void TFormLegPfc::AdattaColonne() {
  const int larghezza = StringGrid1->viewport()->width();
  const int tipo = larghezza * 16 / 100;
  StringGrid1->ImpostaLarghezzaColonna(0, tipo);
  StringGrid1->ImpostaLarghezzaColonna(1, std::max(larghezza - tipo - 4, 60));
}

void TFormLegPfc::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  AdattaColonne();
}

void TFormLegPfc::BtnInserisciClick() {
  StringGrid1->ConcludiModifica();
  const bool senzaRighe = StringGrid1->rowCount() <= 1;
  const QString scelto = GestioneConfigurazioni(
      QStringLiteral("Tracciato record da inserire"), QString(), CartellaArchivi(),
      EstensioneTracciatoPfc, QString(), QString(), QString(), senzaRighe, false, false);
  if (scelto.trimmed().isEmpty()) return;
  // The old row count is the index of the new last row. With four rows including the titles, the
  // new one is row 4 and gets type 104.
  const int riga = StringGrid1->rowCount();
  StringGrid1->setRowCount(riga + 1);
  StringGrid1->ImpostaCella(0, riga, QString::number(100 + riga));
  StringGrid1->ImpostaCella(1, riga, FcdNomeScelto(scelto));
  StringGrid1->setCurrentCell(riga, 1);
  AggiornaPulsanti();
}

void TFormLegPfc::BtnSostituisciClick() {
  StringGrid1->ConcludiModifica();
  if (!RigaAttivaConTipo()) return;
  // The row is fixed before the chooser opens, and only its name is replaced afterwards; the type
  // number stays.
  const int riga = StringGrid1->currentRow();
  const QString scelto = GestioneConfigurazioni(
      QStringLiteral("Sostituire il tracciato record con ..."), QString(), CartellaArchivi(),
      EstensioneTracciatoPfc, QString(), QString(), QString(), false, false, false);
  if (scelto.trimmed().isEmpty()) return;
  StringGrid1->ImpostaCella(1, riga, FcdNomeScelto(scelto));
}

void TFormLegPfc::BtnCancellaClick() {
  StringGrid1->ConcludiModifica();
  if (!RigaAttivaConTipo()) return;
  // Only the name is blanked. Removing the row would shift the ones below, so the file of type 103
  // would become that of type 102.
  StringGrid1->ImpostaCella(1, StringGrid1->currentRow(), QString());
}

void TFormLegPfc::BtnTracciatoClick() {
  StringGrid1->ConcludiModifica();
  if (!RigaAttivaConTipo()) return;
  const QString nome = StringGrid1->Cella(1, StringGrid1->currentRow()).trimmed();
  // A row emptied by "Cancella" still has its type, so the button is enabled, but there is no file
  // to open.
  if (nome.isEmpty()) return;
  ApriPersonalizzazioneTracciato(
      PercorsoConEstensione(CartellaArchivi(), nome, EstensioneTracciatoPfc));
}

void TFormLegPfc::BtnSalvaClick() {
  StringGrid1->ConcludiModifica();
  // A list that could not be written keeps the window open with what was typed.
  if (SalvaListaNfPfc(NomiGriglia())) accept();
}

void TFormLegPfc::BtnStampaClick() {
  StringGrid1->ConcludiModifica();
  const int ultima = UltimaRigaUsata(*StringGrid1, 1, 1);
  // Nothing is printed when no row is in use, or when no print service has been plugged into
  // ServiziVicini.
  if (ultima < 1 || !ServiziVicini().StampaTesto) return;
  QString titolo;
  PrefissoDataStampa(titolo);
  QString configurazione;
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0, titolo + windowTitle(),
                              configurazione, 0, ultima, 0, 1);
}

void ApriListaTracciati(int tipoDocumento, int bollettario) {
  if (!ControllaAccesso(6, true, true)) return;
  TFormLegPfc finestra;
  // The parameters of the type and series give the additional-data names of the layout
  // window; the editor's document and its type stay as they are.
  CaricaParamDoc(tipoDocumento, bollettario, NomeFileSysDoc(tipoDocumento, bollettario));
  platform::MostraModale(finestra);
}

void ApriListaTracciatiDaMenu(int tipoDocumento) {
  // Again while the chooser's "Modifica in successione dei Parametri" was ticked; a type
  // with one series takes it without the chooser and leaves the box off.
  do {
    // Cleared before each round, because a value left over from the previous one would repeat the
    // loop even when the chooser is not shown. Giving up the choice of series leaves the loop at
    // once.
    SuccessioneBollettarioOk = false;
    if (!ScegliBollettario(tipoDocumento, false, false, true)) return;
    ApriListaTracciati(tipoDocumento, BollettarioCorrente(tipoDocumento));
  } while (SuccessioneBollettarioOk);
}

void CaricaTipiTracciato(QComboBox* lista) {
  if (!lista) return;
  // Read before clear(), which resets the selection. The index is kept, not the text: index 4 in a
  // list that now has three entries becomes -1, no selection.
  const int indice = lista->currentIndex();
  lista->clear();
  lista->addItems(TipiTracciato());
  lista->setCurrentIndex(indice < lista->count() ? indice : -1);
}

}  // namespace qo
