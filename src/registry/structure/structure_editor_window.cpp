/*
 * Runs the window in which a person changes an archive's structure or picks one of its fields.
 * ModificaStrutturaArchivio makes the preliminary checks and opens TFormArchst, whose Riempi loads
 * the fields into the grid. Grid clicks and the two number boxes feed each other, and
 * AggiornaPulsante turns their values into the enabled state of the confirm button. BitBtn1Click
 * then either hands the operation to AggiornaStrutturaArchivio or, when choosing, leaves the
 * result in two global strings, which ApriTabellaCampoArchivio reads to open the field's table.
 * The flag riempimento_ mutes the number boxes' handlers while code is setting them.
 */
#include "registry/structure/structure_editor_window.h"

#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/users/users.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/field_catalogue.h"
#include "registry/archive/registry_names.h"
#include "registry/structure/structure_change.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/values/field_queries.h"
#include "registry/windows/categories.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace qo {

// The chosen row's texts from columns 0 and 1; empty when nothing was chosen. With all the fields
// listed the number is the field's position in the archive, but with one of the active lists it is
// the place in that list, so it must not be used directly as an index of DatiCampi.
QString PosCampoScelto;
QString NomeCampoScelto;

void AzzeraStatoEditorStruttura() {
  PosCampoScelto.clear();
  NomeCampoScelto.clear();
}

namespace {

using platform::CreaControllo;

// Builds the help path from a page per operation and a suffix per archive kind: operation 3 on
// AFornitori7 gives "archivi2\aggiungi_campi_forn.html". Kinds outside the switch take the page
// without suffix.
QString PaginaHelpStruttura(int operazione, Tarchivio tipo) {
  static const char* const pagine[] = {"modifica_campi", "cancella_campi", "aggiungi_campi",
                                       "sposta_campi"};
  // Keeps the index operazione - 1 inside the four pages; the chooser, operation 5, has none and
  // gets an empty string.
  if (operazione < 1 || operazione > 4) return QString();
  QString suffisso;
  switch (tipo) {
    case AArticoli78:
      suffisso = QStringLiteral("_articoli");
      break;
    case AFornitori7:
      suffisso = QStringLiteral("_forn");
      break;
    case APersonale78:
      suffisso = QStringLiteral("_personale");
      break;
    default:
      break;
  }
  return QStringLiteral("archivi2\\") + QLatin1String(pagine[operazione - 1]) + suffisso +
         QStringLiteral(".html");
}

// The numbers of the predefined fields of the archive's kind that no field serves.
std::vector<int> PredefinitiNonAssegnati(const RecArchivio* a) {
  std::vector<int> numeri;
  const int conteggio = NumeroCampiPredefiniti(a);
  // Both bounds are needed: the count depends on the archive, while MaxNumeriCampo caps the index
  // used in CorrCampiDef3. Numbers start from 1 and come out in ascending order, which is also the
  // order of the list box.
  for (int i = 1; i <= conteggio && i <= MaxNumeriCampo; ++i)
    if (a->DAT.CorrCampiDef3[std::size_t(i)] < 1) numeri.push_back(i);
  return numeri;
}

QString NomePredefinito(const RecArchivio* a, int numero) {
  QString nome;
  NomeCampoPredefinito(a, numero, nome);
  return nome;
}

// Links an added field to the predefined field of the same name (case ignored) that no field
// serves yet: the program then uses the new field for that purpose.
void CollegaCampoPredefinito(RecArchivio* a, const QString& nome) {
  // The link is made through the name: it is stored for the first free predefined field that
  // matches, saved, and the names are loaded again. CorrCampiDef3 is not written here. The typed
  // spelling replaces the predefined one, so "NOTE" matching "Note" is stored as "NOTE".
  const QString cercato = nome.trimmed();
  if (cercato.isEmpty()) return;
  const int conteggio = NumeroCampiPredefiniti(a);
  for (int i = 1; i <= conteggio && i <= MaxNumeriCampo; ++i) {
    // A predefined field already served keeps its field, even if the new one has the same name.
    if (a->DAT.CorrCampiDef3[std::size_t(i)] > 0) continue;
    if (NomePredefinito(a, i).compare(cercato, Qt::CaseInsensitive) != 0) continue;
    a->NomeCampiDef3[std::size_t(i)] = cercato;
    SaveNomeCampiDef(a);
    LoadNomeCampiDef(a);
    return;
  }
}

}  // namespace

// Creates the controls, lays them out, connects them and fills them. The archive pointer is kept,
// not copied, so the archive must outlive the window. Lista matters only to the chooser: 0 and 1
// select an active list, 2 shows every field.
TFormArchst::TFormArchst(RecArchivio* archivio, int operazione, int lista, QWidget* genitore)
    : FinestraModale(genitore, "TFormArchst", QStringLiteral("Modifica Struttura Archivio")),
      Archivio(archivio),
      Operazione(operazione),
      Lista(lista) {
  Label_Archivio = CreaControllo<QLabel>(this, "Label_Archivio");
  Label_Titolo = CreaControllo<QLabel>(this, "Label_Titolo");
  QFont grassetto = Label_Titolo->font();
  grassetto.setBold(true);
  Label_Titolo->setFont(grassetto);
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 3, 2, 1, 1);
  StringGrid1->ImpostaSelezioneRiga(true);
  Label_Campo = CreaControllo<QLabel>(this, "Label_Campo", QStringLiteral("Campo"));
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  // 0 stands for no row selected; the extra position above the maximum leaves room for the free
  // row shown after the last field when adding.
  SpinEdit1->setRange(0, MaxCampiArchivio + 1);
  Label_Nome1 = CreaControllo<QLabel>(this, "Label_Nome1");
  Label_Lung = CreaControllo<QLabel>(this, "Label_Lung", QStringLiteral("Lunghezza"));
  SpinEdit2 = CreaControllo<QSpinBox>(this, "SpinEdit2");
  // This box has two meanings: a length, or the final position when a field is moved. 0 is allowed
  // as its empty state, which AggiornaPulsante refuses wherever the value is needed.
  SpinEdit2->setRange(0, LunghezzaMassimaRecord);
  Label_Nome2 = CreaControllo<QLabel>(this, "Label_Nome2");
  Label_MaxLung =
      CreaControllo<QLabel>(this, "Label_MaxLung", QStringLiteral("(Lunghezza max 999 caratteri)"));
  Label_MaxCampi = CreaControllo<QLabel>(this, "Label_MaxCampi", QStringLiteral("(Max 240 campi)"));
  Label_NomeCampo = CreaControllo<QLabel>(this, "Label_NomeCampo", QStringLiteral("Nome campo"));
  Edit_Nome = CreaControllo<QLineEdit>(this, "Edit_Nome");
  GroupBox_Predef = CreaControllo<QGroupBox>(
      this, "GroupBox_Predef", QStringLiteral(" Campi gestiti dal programma non ancora definiti "));
  ListBox_Predef = CreaControllo<QListWidget>(this, "ListBox_Predef");
  Button_Predef = CreaControllo<QPushButton>(
      this, "Button_Predef",
      QStringLiteral("Riporta la lunghezza e il nome del campo predefinito"));
  GroupBox_Predef->setLayout(platform::LayoutColonna({ListBox_Predef, Button_Predef}));
  Label_Avviso1 = CreaControllo<QLabel>(this, "Label_Avviso1");
  Label_Avviso2 = CreaControllo<QLabel>(this, "Label_Avviso2");
  Label_Avviso3 = CreaControllo<QLabel>(this, "Label_Avviso3");
  for (QLabel* l : {Label_Avviso1, Label_Avviso2, Label_Avviso3})
    l->setStyleSheet(QStringLiteral("color: red"));
  Label_Totale = CreaControllo<QLabel>(this, "Label_Totale");
  // A QLabel has no double-click signal, so the event is caught in eventFilter.
  Label_Totale->installEventFilter(this);
  Label_Attendere = CreaControllo<QLabel>(this, "Label_Attendere");
  CheckBox_Succ = CreaControllo<QCheckBox>(this, "CheckBox_Succ",
                                           QStringLiteral("Modifica in successione dell'archivio"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1");
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));

  auto* pannello = Contenitore(
      platform::LayoutRiga({CheckBox_Succ, BitBtn_Help, platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  auto* destra = platform::LayoutColonna(
      {Label_Titolo,
       platform::LayoutRiga({Label_Campo, SpinEdit1, Label_Nome1, platform::Elastico{}}),
       platform::LayoutRiga({Label_Lung, SpinEdit2, Label_Nome2, platform::Elastico{}}),
       Label_MaxLung, Label_MaxCampi, platform::LayoutRiga({Label_NomeCampo, Edit_Nome}),
       GroupBox_Predef, Label_Avviso1, Label_Avviso2, Label_Avviso3, Label_Totale, Label_Attendere,
       platform::Elastico{}});
  platform::LayoutFinestra(this,
                           {Label_Archivio, platform::LayoutRiga({StringGrid1, destra}), pannello});
  resize(760, 560);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormArchst::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [this] { ApriHelp(PaginaHelpStruttura(Operazione, Archivio->TipoArc7)); });
  connect(Button_Predef, &QPushButton::clicked, this, &TFormArchst::Button_PredefClick);
  connect(ListBox_Predef, &QListWidget::itemClicked, this, &TFormArchst::Button_PredefClick);
  connect(StringGrid1, &platform::Griglia::cellClicked, this,
          [this](int riga) { StringGrid1Click(riga); });
  // A double click confirms only in the chooser, so it cannot start a rewrite of the archive. The
  // row goes into SpinEdit1 first because BitBtn1Click reads the position from there.
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga) {
    if (Operazione != ScegliCampo || riga < 1 || riga > UltimaRiga()) return;
    SpinEdit1->setValue(riga);
    BitBtn1Click();
  });
  // Handles numbers typed by the person; those set by code under riempimento_ are ignored. The
  // grid follows the number except in a move, where a row may be either the start or the
  // destination.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int valore) {
    if (riempimento_) return;
    if (Operazione != SpostaCampo && valore >= 1 && valore <= UltimaRiga())
      StringGrid1->setCurrentCell(valore, 1);
    Label_Nome1->setText(NomeRiga(valore));
    AggiornaAvvisi();
    AggiornaPulsante();
  });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this](int valore) {
    if (riempimento_) return;
    if (Operazione == SpostaCampo) Label_Nome2->setText(NomeRiga(valore));
    AggiornaPulsante();
  });
  // Must come last: it uses all the controls, and its final selection goes through the same click
  // handling as the person's.
  Riempi();
}

// Row 0 is the heading, so this is also the number of data rows. When adding to an archive of 12
// fields it returns 13, the free row that stands for the position after the last field.
int TFormArchst::UltimaRiga() const {
  return StringGrid1->rowCount() - 1;
}

QString TFormArchst::NomeRiga(int riga) const {
  return riga >= 1 && riga <= UltimaRiga() ? StringGrid1->Cella(1, riga) : QString();
}

// Rebuilds the whole window from the archive, at opening and again after each operation when the
// person works in succession. It must therefore reset everything a previous round may have left,
// not just fill blank controls.
void TFormArchst::Riempi() {
  riempimento_ = true;
  RecArchivio* a = Archivio;
  const bool scelta = Operazione == ScegliCampo;
  const QString nome = NomeVisArchivio(a);
  setWindowTitle(PrefissoFinestre +
                 (scelta ? QStringLiteral("Scelta Campo Archivio ")
                         : QStringLiteral("Modifica Struttura Archivio ")) +
                 nome);
  Label_Archivio->setText(QStringLiteral("Archivio ") + nome);

  // The rows: every field, or the fields active in the chooser's list in that list's order.
  platform::Griglia& g = *StringGrid1;
  const bool attivi = scelta && Lista < 2;
  int totale = 0;
  {
    platform::AggiornamentoGriglia blocco(g);
    g.Modello().Svuota(0, 0);
    g.ImpostaCella(0, 0, QStringLiteral("N."));
    g.ImpostaCella(1, 0, QStringLiteral("Nome campo"));
    g.ImpostaCella(2, 0, QStringLiteral("Lung"));
    if (attivi) {
      // The clamp keeps the row count from going negative and k within the field entries read
      // below.
      const int n = std::clamp(a->AritaAtt2_0Ana1Ric[std::size_t(Lista)], 0, MaxCampiArchivio);
      g.setRowCount(n + 1);
      for (int k = 1; k <= n; ++k) {
        // Entry k is read here as a place in the list, not as field k: it holds the position of
        // the field shown there. If entry 3 holds 8, row 3 shows the name and length of field 8.
        const int posizione =
            a->DatiCampi[std::size_t(k)].CorrDaAttANum21_0Ana1Ric[std::size_t(Lista)];
        // A place that points to no existing field leaves its row blank rather than closing the
        // gap, so row numbers still match list places.
        if (posizione < 1 || posizione > a->Arita) continue;
        g.ImpostaCella(0, k, QString::number(k));
        g.ImpostaCella(1, k, a->DatiCampi[std::size_t(posizione)].NomeCampo);
        g.ImpostaCella(2, k, QString::number(a->DatiCampi[std::size_t(posizione)].LunghCampo));
      }
    } else {
      // Adding needs one more row for the position after the last field: 12 fields give 13 data
      // rows, plus the heading. Its name and length stay blank.
      const int righe = a->Arita + (Operazione == AggiungiCampo ? 1 : 0);
      g.setRowCount(righe + 1);
      for (int k = 1; k <= a->Arita; ++k) {
        g.ImpostaCella(0, k, QString::number(k));
        g.ImpostaCella(1, k, a->DatiCampi[std::size_t(k)].NomeCampo);
        g.ImpostaCella(2, k, QString::number(a->DatiCampi[std::size_t(k)].LunghCampo));
        totale += a->DatiCampi[std::size_t(k)].LunghCampo;
      }
      if (Operazione == AggiungiCampo)
        g.ImpostaCella(0, a->Arita + 1, QString::number(a->Arita + 1));
    }
  }
  // This only informs: the filling goes on and the operations stay available.
  if (!attivi && totale > LunghezzaMassimaRecord && !scelta)
    MostraErrore(QStringLiteral("Raggiunta la massima lunghezza del singolo record ") +
                 QString::number(totale) + QStringLiteral(" > ") +
                 QString::number(LunghezzaMassimaRecord));
  Label_Totale->setVisible(Operazione == ModificaLunghezzaCampo);
  Label_Totale->setText(QStringLiteral("Lunghezza totale campi = ") + QString::number(totale) +
                        QStringLiteral(" caratteri (max ") +
                        QString::number(LunghezzaMassimaRecord) + u')');
  // The bare number is kept on the label so that eventFilter can show it without parsing the text.
  Label_Totale->setProperty("totale", totale);

  // The texts of the operation.
  static const char* const titoli[] = {"Modifica dimensioni di un campo", "Elimina un campo",
                                       "Aggiungi un campo", "Sposta un campo", "Scegli campo"};
  static const char* const pulsanti[] = {"Modifica", "Elimina", "Aggiungi", "Sposta", "Scegli"};
  // Turns operations 1 to 5 into indexes 0 to 4; the clamp keeps any other value inside both
  // arrays of texts.
  const int i = std::clamp(Operazione, 1, 5) - 1;
  Label_Titolo->setText(QString::fromUtf8(titoli[i]));
  BitBtn1->setText(QString::fromUtf8(pulsanti[i]));
  Label_Campo->setText(Operazione == AggiungiCampo ? QStringLiteral("Posizione")
                       : Operazione == SpostaCampo ? QStringLiteral("Pos. Iniziale")
                                                   : QStringLiteral("Campo"));
  Label_Lung->setText(Operazione == SpostaCampo ? QStringLiteral("Pos. Finale")
                                                : QStringLiteral("Lunghezza"));
  Label_Lung->setStyleSheet(Operazione == SpostaCampo ? QStringLiteral("color: blue") : QString());
  const bool secondo = Operazione != ScegliCampo;
  Label_Lung->setVisible(secondo);
  SpinEdit2->setVisible(secondo);
  Label_Nome2->setVisible(Operazione == SpostaCampo);
  // When deleting, the box stays visible but disabled: it shows the length of the selected field
  // without letting it be edited.
  SpinEdit2->setEnabled(Operazione == ModificaLunghezzaCampo || Operazione == AggiungiCampo ||
                        Operazione == SpostaCampo);
  const bool lunghezza = Operazione == ModificaLunghezzaCampo || Operazione == AggiungiCampo;
  Label_MaxLung->setVisible(lunghezza);
  Label_MaxCampi->setVisible(Operazione == AggiungiCampo);
  Label_NomeCampo->setVisible(Operazione == AggiungiCampo);
  Edit_Nome->setVisible(Operazione == AggiungiCampo);
  CheckBox_Succ->setVisible(!scelta);
  Label_Attendere->clear();
  Edit_Nome->clear();

  // The predefined fields that no field serves (adding only).
  ListBox_Predef->clear();
  // The names are loaded before the list is built, because both the list and the later search in
  // Button_PredefClick compare and show them.
  if (Operazione == AggiungiCampo) {
    LoadNomeCampiDef(a);
    for (int numero : PredefinitiNonAssegnati(a))
      ListBox_Predef->addItem(NomePredefinito(a, numero));
  }
  GroupBox_Predef->setVisible(Operazione == AggiungiCampo && ListBox_Predef->count() > 0);
  // Gives the button an item to work on. Setting the row from code does not emit itemClicked, so
  // the name and length stay blank until the person asks for them.
  if (ListBox_Predef->count() > 0) ListBox_Predef->setCurrentRow(0);

  // The selected row: the new last one when adding, else the first.
  const int riga = Operazione == AggiungiCampo ? UltimaRiga() : std::min(1, UltimaRiga());
  // Clears the values of the previous round while the handlers are still muted.
  SpinEdit1->setValue(0);
  SpinEdit2->setValue(0);
  Label_Nome1->clear();
  Label_Nome2->clear();
  clicFinale_ = false;
  // Has to be cleared before the call below: StringGrid1Click raises and lowers the same flag
  // itself, so it cannot run inside a muted section without ending it early.
  riempimento_ = false;
  // With no data rows riga is 0: nothing is selected, both boxes stay at 0 and the confirm button
  // ends up disabled.
  if (riga >= 1) {
    g.setCurrentCell(riga, 1);
    StringGrid1Click(riga);
    // The row selected at opening is not a click: the person's first click is the start.
    clicFinale_ = false;
  }
  // Column widths: 15 % for the number and (except in the chooser) the length.
  const int larghezza = std::max(g.viewport()->width() + g.LarghezzaColonna(0), 300);
  // For a width of 500 the number and length columns take 75 each and the name gets 500 - 150 - 4
  // = 346, with 40 as its minimum.
  const int numero = int(std::lround(larghezza * 0.15));
  g.ImpostaLarghezzaColonna(0, numero);
  g.ImpostaLarghezzaColonna(2, numero);
  g.ImpostaLarghezzaColonna(1, std::max(larghezza - 2 * numero - 4, 40));
  AggiornaAvvisi();
  AggiornaPulsante();
}

// Copies the clicked row into the number boxes. In a move the clicks alternate: row 4 then row 9
// sets start 4 and destination 9, and a third click sets the start again. The other operations use
// a single position.
void TFormArchst::StringGrid1Click(int riga) {
  if (riga < 1 || riga > UltimaRiga()) return;
  // Muted so that the handlers do not run between one box and the other; names, warnings and
  // button are brought up to date here instead, once the values agree.
  riempimento_ = true;
  if (Operazione == SpostaCampo) {
    if (!clicFinale_) {
      SpinEdit1->setValue(riga);
      Label_Nome1->setText(NomeRiga(riga));
    } else {
      SpinEdit2->setValue(riga);
      Label_Nome2->setText(NomeRiga(riga));
    }
    clicFinale_ = !clicFinale_;
  } else {
    SpinEdit1->setValue(riga);
    Label_Nome1->setText(NomeRiga(riga));
    // The length is copied only where it belongs to the selected field. When adding, clicking
    // another position leaves the length already entered as it is.
    if (Operazione == ModificaLunghezzaCampo || Operazione == EliminaCampo)
      SpinEdit2->setValue(StringGrid1->Cella(2, riga).toInt());
  }
  riempimento_ = false;
  AggiornaAvvisi();
  AggiornaPulsante();
}

// Warns when the operation can shift or remove existing fields. Adding on the free last row moves
// none, so with 12 fields position 13 gives no warning while position 5 does. An empty azione
// blanks all three labels.
void TFormArchst::AggiornaAvvisi() {
  QString azione;
  if (Operazione == EliminaCampo)
    azione = QStringLiteral("L'Eliminazione");
  else if (Operazione == AggiungiCampo && SpinEdit1->value() < UltimaRiga())
    azione = QStringLiteral("L'aggiunta");
  else if (Operazione == SpostaCampo)
    azione = QStringLiteral("Lo spostamento");
  const bool avviso = !azione.isEmpty();
  Label_Avviso1->setText(avviso ? QStringLiteral("ATTENZIONE. ") + azione +
                                      QStringLiteral(" di un campo comporta la")
                                : QString());
  Label_Avviso2->setText(
      avviso ? QStringLiteral("ridefinizione di alcuni parametri legati all'anagrafica")
             : QString());
  Label_Avviso3->setText(avviso ? QStringLiteral("(Es. etichette, moduli, stampa documenti, ecc.).")
                                : QString());
}

// The one place that decides whether the operation can be confirmed, so it must run after every
// change of either box. A move needs two different existing rows; changing a length or adding
// needs a length above 0; deleting and choosing ignore the second box.
void TFormArchst::AggiornaPulsante() {
  const int p = SpinEdit1->value();
  const int q = SpinEdit2->value();
  const int ultima = UltimaRiga();
  const bool primo = p >= 1 && p <= ultima;
  bool attivo = false;
  switch (Operazione) {
    case ModificaLunghezzaCampo:
    case AggiungiCampo:
      attivo = q > 0 && primo;
      break;
    case EliminaCampo:
    case ScegliCampo:
      attivo = primo;
      break;
    case SpostaCampo:
      attivo = primo && q >= 1 && q <= ultima && p != q;
      break;
    default:
      break;
  }
  BitBtn1->setEnabled(attivo);
}

void TFormArchst::Button_PredefClick() {
  QListWidgetItem* voce = ListBox_Predef->currentItem();
  const QString nome = voce ? voce->text() : QString();
  int numero = 0;
  // The list items carry only the name, so the number is found again by comparing names among the
  // fields still unassigned; 0 means no match.
  for (int i : PredefinitiNonAssegnati(Archivio))
    if (NomePredefinito(Archivio, i) == nome) numero = i;
  Edit_Nome->setText(nome);
  // A length of 0 also disables the confirm button, through the handler of SpinEdit2.
  if (numero == 0) {
    SpinEdit2->setValue(0);
    return;
  }
  SpinEdit2->setValue(LunghezzaCampoPredefinitaArc(numero, Archivio));
  int tipoValore = 0, pagina = 0, colore = 0, formato = 0;
  // AggiornaStrutturaArchivio has no parameters for kind, page, colour and format, so they travel
  // to the added field through these globals. The output order here differs from the order in
  // which they are declared there.
  TipoCampoPredefinito(numero, TipoCatalogoCampi(Archivio), tipoValore, pagina, colore, formato);
  NumokPredefinitoScelto = tipoValore;
  ArrnmPredefinitoScelto = formato;
  ColorePredefinitoScelto = colore;
  PaginaPredefinitaScelta = pagina;
}

void TFormArchst::BitBtn1Click() {
  // Needed because the grid's double click calls this method directly, without passing through the
  // button.
  if (!BitBtn1->isEnabled()) return;
  const int p = SpinEdit1->value();
  const int q = SpinEdit2->value();
  // Read before the operation, because Riempi and the reload of the archive can change what the
  // row shows; the log line needs the name as it was.
  const QString nomeCampo = Label_Nome1->text();
  if (Operazione == EliminaCampo &&
      !ConfermaTradotto(QStringLiteral("Confermi cancellazione campo")))
    return;
  if (Operazione == ScegliCampo) {
    PosCampoScelto = StringGrid1->Cella(0, p);
    NomeCampoScelto = StringGrid1->Cella(1, p);
  } else {
    Label_Attendere->setText(QStringLiteral("* * *   A t t e n d e r e   * * *"));
    // The change runs in this same thread and holds up the event loop, so the waiting text has to
    // be drawn now to be seen.
    repaint();
    const QString nuovoNome = Edit_Nome->text();
    // The link is tried only after a successful addition, when the archive has been reloaded with
    // the new field. The order of the two conditions matters: the call must run for every
    // operation, not just for adding.
    if (AggiornaStrutturaArchivio(Archivio, Operazione, p, q, nuovoNome) &&
        Operazione == AggiungiCampo)
      CollegaCampoPredefinito(Archivio, nuovoNome);
    Label_Attendere->clear();
  }
  ScriviLog(1, Label_Titolo->text() + QStringLiteral(" \"") + nomeCampo + u'"', 23);
  // In succession the window stays open and is filled again from the archive, since positions and
  // lengths may have changed.
  if (CheckBox_Succ->isChecked() && Operazione != ScegliCampo)
    Riempi();
  else
    accept();
}

// Returning true consumes the double click on the total; other events go to the base class.
bool TFormArchst::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Label_Totale && evento->type() == QEvent::MouseButtonDblClick) {
    MostraTesto(QStringLiteral("Totale ") +
                QString::number(Label_Totale->property("totale").toInt()) +
                QStringLiteral(" (50-100-130-160-190-220-254-384-508-638-762-892-1016-1524-2032-"
                               "14986)"));
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Operations 1 to 4 change the structure; 5, 6 and 7 all open the chooser, on every field, on
// active list 0 and on active list 1. The choice is cleared before any check, so a refused or
// cancelled call cannot leave the previous one to be taken as new.
void ModificaStrutturaArchivio(RecArchivio* archivio, int operazione) {
  PosCampoScelto.clear();
  NomeCampoScelto.clear();
  if (archivio == nullptr || operazione < 1 || operazione > 7) return;
  const bool modifica = operazione <= 4;
  // Checks and the notice to connected users that concern changes are skipped when a field is just
  // being chosen.
  if (modifica && ControllaSoloServer()) return;
  if (!ControllaArchivioEsiste(archivio->TipoArc7)) return;
  if (!ControllaAccesso(16, modifica, true)) return;
  if (modifica) AvvisaUtentiCollegati();
  const int lista = operazione == 6 ? 0 : operazione == 7 ? 1 : 2;
  // Lowered before opening so that, after the window closes, it tells whether at least one
  // operation of this session changed the archive.
  StrutturaVariata = false;
  // The window knows a single choosing operation, so 6 and 7 become 5 and the difference passes
  // through lista: 7 gives operation 5 with list 1.
  TFormArchst finestra(archivio, std::min(operazione, 5), lista);
  platform::MostraModale(finestra);
  if (StrutturaVariata && ModoRete && modifica)
    MostraTesto(QStringLiteral("Attenzione. E' consigliabile riavviare il programma sui client"));
}

// Lets the person choose a field and opens the table tied to it. ScegliCampo lists all the fields,
// so the number that comes back is a position in the archive and can index DatiCampi.
void ApriTabellaCampoArchivio(RecArchivio* archivio) {
  ModificaStrutturaArchivio(archivio, ScegliCampo);
  // Tested after the call, which accepts null and still clears the choice.
  if (archivio == nullptr) return;
  bool errore = false;
  // The choice comes back as text, so it is converted and held to 1..Arita before being used as an
  // index.
  const int posizione = ConvertiInteroFlag(PosCampoScelto.trimmed(), errore);
  if (errore || posizione < 1 || posizione > archivio->Arita) return;
  const INF_CAMPI& campo = archivio->DatiCampi[std::size_t(posizione)];
  // A field without a table name has nothing to open.
  if (campo.NFTAB.trimmed().isEmpty()) return;
  QString scelto;
  ApriTabella(campo.NomeCampo, QString(), campo.NFTAB + QStringLiteral(".tab"), scelto,
              TipoCategoriaCampo(archivio, posizione, true), true, false,
              CampoCodiceScadenze(archivio, posizione), QString());
}

}  // namespace qo
