/*
 * Shows a group tree in a modal window where the user picks a node or edits the tree.
 * ScegliGruppoRicerca builds the window, sets the file to save to, reads the tree, fills the view
 * and returns the window's result. While the window is open the tree items are the working copy,
 * each holding its text and its number; Albero copies them into plain nodes and MostraAlbero
 * replaces them all. Edits reach the disk through Salva, which the closing buttons call in edit
 * mode. The chosen path goes back to the caller through the global PercorsoGruppoScelto.
 */
#include "registry/windows/search_groups_window.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/movement_code_files.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/rtf_codec.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/table_files.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

namespace qo {

// Outlives the window, so the help box opens as the user last left it.
bool AiutoGruppiVisibile = false;
// One flag for each kind of tree, kept from one window to the next: 0 to 2 for three archive
// types, 3 for the other archives, 4 for the movement codes. ScegliGruppoRicerca picks the index.
bool AlberoGruppiEspanso[5] = {false, false, false, false, false};

void AzzeraStatoFinestraGruppi() {
  AiutoGruppiVisibile = false;
  for (bool& espanso : AlberoGruppiEspanso) espanso = false;
}

namespace {

using platform::CreaControllo;

constexpr int RuoloNumero = Qt::UserRole;

// An item without this data reads as 0, which means "no character yet" in movement-code mode.
int NumeroNodo(const QTreeWidgetItem* nodo) {
  return nodo->data(0, RuoloNumero).toInt();
}

// The place of a node: its index among its siblings at each level, from the top level down.
std::vector<int> PosizioneNodo(QTreeWidgetItem* nodo) {
  // Each step up inserts at the front, so the third child of the first top node gives {0, 2}.
  std::vector<int> posizione;
  for (; nodo != nullptr; nodo = nodo->parent())
    posizione.insert(posizione.begin(), nodo->parent() != nullptr
                                            ? nodo->parent()->indexOfChild(nodo)
                                            : nodo->treeWidget()->indexOfTopLevelItem(nodo));
  return posizione;
}

// The node at a place of the tree; null when the tree has no node there.
QTreeWidgetItem* NodoInPosizione(QTreeWidget* albero, const std::vector<int>& posizione) {
  QTreeWidgetItem* nodo = nullptr;
  for (int indice : posizione) {
    // Qt returns null for an index out of range, so a place that no longer exists ends in null, as
    // does an empty place.
    nodo = nodo == nullptr ? albero->topLevelItem(indice) : nodo->child(indice);
    if (nodo == nullptr) return nullptr;
  }
  return nodo;
}

// A null genitore means the top level. The item constructors append, so the view keeps the order
// of the nodes, and the tree widget owns the new items.
void AggiungiFigli(QTreeWidgetItem* genitore, QTreeWidget* albero,
                   const std::vector<NodoGruppo>& nodi, bool immagini) {
  for (const NodoGruppo& n : nodi) {
    auto* voce = genitore ? new QTreeWidgetItem(genitore) : new QTreeWidgetItem(albero);
    voce->setText(0, n.testo);
    voce->setData(0, RuoloNumero, n.numero);
    // The mark is compared without case or outer blanks, so " Entrate " is marked as ENTRATE; the
    // visible text stays as typed.
    if (immagini) {
      const QString maiuscolo = n.testo.trimmed().toUpper();
      if (maiuscolo == QLatin1String("ENTRATE") || maiuscolo == QLatin1String("USCITE") ||
          maiuscolo == QLatin1String("COMMENTI"))
        voce->setData(0, Qt::UserRole + 1, maiuscolo);
    }
    AggiungiFigli(voce, albero, n.figli, immagini);
  }
}

// Copies the whole subtree, so the result no longer depends on the items and outlives a rebuild of
// the view.
NodoGruppo Nodo(const QTreeWidgetItem* voce) {
  NodoGruppo n;
  n.numero = NumeroNodo(voce);
  n.testo = voce->text(0);
  for (int i = 0; i < voce->childCount(); ++i) n.figli.push_back(Nodo(voce->child(i)));
  return n;
}

// The node and its ancestors up to the top, as a chain of plain nodes.
std::vector<NodoGruppo> Catena(const QTreeWidgetItem* voce) {
  std::vector<NodoGruppo> catena;
  // The order, node first and top group last, is the one both path functions expect. Children are
  // not copied because a path does not need them.
  for (const QTreeWidgetItem* v = voce; v; v = v->parent()) {
    NodoGruppo n;
    n.numero = NumeroNodo(v);
    n.testo = v->text(0);
    catena.push_back(n);
  }
  return catena;
}

// The pointers refer to the elements of catena, so the caller must keep that vector alive and
// unchanged while using them.
std::vector<const NodoGruppo*> Puntatori(const std::vector<NodoGruppo>& catena) {
  std::vector<const NodoGruppo*> p;
  for (const NodoGruppo& n : catena) p.push_back(&n);
  return p;
}

QString TestoBreve(const QString& testo) {
  return AbbreviaTesto(testo, 21);
}

}  // namespace

// Builds the controls and their connections but neither fills the tree nor sets FileAlbero; the
// caller must do both before showing the window. associa changes just the wording of the choice
// button, while soloModifica fixes the window in edit mode. The controls get their starting states
// before the signals are connected, so no handler runs during setup, and the closing
// AggiornaModifica applies those states at once.
TFormRicCat::TFormRicCat(QWidget* genitore, bool gruppiRicerca, bool associa, bool soloModifica,
                         bool passa, int indiceEspanso)
    : FinestraModale(genitore, "TFormRicCat", QStringLiteral("Gruppi per la Ricerca")),
      GruppiRicerca(gruppiRicerca),
      IndiceEspanso(indiceEspanso),
      associa_(associa) {
  TreeView1 = CreaControllo<QTreeWidget>(this, "TreeView1");
  TreeView1->setHeaderHidden(true);
  Edit_Testo = CreaControllo<QLineEdit>(this, "Edit_Testo");
  Label_Nome = CreaControllo<QLabel>(this, "Label_Nome");
  Button_Gruppo = CreaControllo<QPushButton>(this, "Button_Gruppo", QStringLiteral("Gruppo"));
  Button_Gruppo->setToolTip(
      QStringLiteral("Inserisce un nuovo gruppo allo stesso livello di quello attivo"));
  Button_SottoGr = CreaControllo<QPushButton>(this, "Button_SottoGr", QStringLiteral("Sottogr."));
  Button_SottoGr->setToolTip(QStringLiteral("Inserisce un sottogruppo al gruppo attivo"));
  Button_Rinomina = CreaControllo<QPushButton>(this, "Button_Rinomina", QStringLiteral("Rinomina"));
  Button_Cancella = CreaControllo<QPushButton>(this, "Button_Cancella", QStringLiteral("Cancella"));
  Button_Espandi = CreaControllo<QPushButton>(this, "Button_Espandi", QStringLiteral("Espandi"));
  Button_Stampa = CreaControllo<QPushButton>(this, "Button_Stampa", QStringLiteral("Stampa"));
  CheckBox_SoloTesto =
      CreaControllo<QCheckBox>(this, "CheckBox_SoloTesto", QStringLiteral("solo testo"));
  CheckBox_Orizzontale =
      CreaControllo<QCheckBox>(this, "CheckBox_Orizzontale", QStringLiteral("orizzontale"));
  GroupBox_CodMov = CreaControllo<QGroupBox>(this, "GroupBox_CodMov");
  Button_Importa =
      CreaControllo<QPushButton>(GroupBox_CodMov, "Button_Importa", QStringLiteral("Importa"));
  Button_Importa->setToolTip(QStringLiteral("Importa i codici da un altro Conto"));
  Button_Riassegna = CreaControllo<QPushButton>(GroupBox_CodMov, "Button_Riassegna",
                                                QStringLiteral("Riassegna sottogruppi"));
  Button_Riassegna->setToolTip(
      QStringLiteral("Cancella tutti i codici assegnati sottogruppi e li riassegna in base alla "
                     "lettera iniziale del "
                     "sottogruppo"));
  CheckBox_Esporta = CreaControllo<QCheckBox>(GroupBox_CodMov, "CheckBox_Esporta",
                                              QStringLiteral("Esporta nella tabella codici"));
  GroupBox_CodMov->setLayout(
      platform::LayoutRiga({Button_Importa, Button_Riassegna, CheckBox_Esporta}));
  CheckBox_Modifica =
      CreaControllo<QCheckBox>(this, "CheckBox_Modifica", QStringLiteral("Modifica"));
  CheckBox_Aiuto = CreaControllo<QCheckBox>(this, "CheckBox_Aiuto", QStringLiteral("Aiuto"));
  RichEdit_Aiuto = CreaControllo<QTextBrowser>(this, "RichEdit_Aiuto");
  Button_SalvaEsci =
      CreaControllo<QPushButton>(this, "Button_SalvaEsci", QStringLiteral("Salva ed Esci"));
  Button_Scegli = CreaControllo<QPushButton>(this, "Button_Scegli", QStringLiteral("Seleziona"));
  Button_Passa = CreaControllo<QPushButton>(
      this, "Button_Passa",
      gruppiRicerca ? QStringLiteral("-> Ricerca") : QStringLiteral("-> Tabella"));
  Button_Passa->setToolTip(
      gruppiRicerca
          ? QStringLiteral("Passa alla finestra di ricerca senza fare nessuna selezione")
          : QStringLiteral("Passa alla tabella dei codici movimento senza fare nessuna selezione"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));

  Panel_Modifica = CreaControllo<QWidget>(this, "Panel_Modifica");
  Panel_Modifica->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({Edit_Testo, Label_Nome}),
       platform::LayoutRiga({Button_Gruppo, Button_SottoGr, Button_Rinomina, Button_Cancella}),
       GroupBox_CodMov}));
  // The view's switches above the closing buttons: in one row they would not fit the window.
  auto* pannello = Contenitore(platform::LayoutColonna(
      {platform::LayoutRiga({CheckBox_Modifica, CheckBox_Aiuto, Button_Espandi, Button_Stampa,
                             CheckBox_SoloTesto, CheckBox_Orizzontale, platform::Elastico{}}),
       platform::RigaPulsanti({Button_SalvaEsci, Button_Passa, Button_Scegli, BitBtn_Annulla})}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({TreeView1, RichEdit_Aiuto}), Panel_Modifica, pannello});
  resize(520, 480);
  setMinimumWidth(465);
  // The mode is part of the name under which the geometry is kept, because the two modes share
  // this class.
  MantieniGeometria(QStringLiteral("FormRicCat") + FlagInSN(gruppiRicerca));

  QString caption;
  PrefissoCaption(gruppiRicerca ? QStringLiteral("Gruppi per la Ricerca")
                                : QStringLiteral("Codici Movimento: ") + DesContoAttivo,
                  caption);
  setWindowTitle(caption);
  GroupBox_CodMov->setVisible(!gruppiRicerca);
  Button_Riassegna->setVisible(ComandiRiservatiOk);
  // The export is a choice of the user in view 2 alone; in view 1 Salva rewrites the code table
  // without asking.
  CheckBox_Esporta->setVisible(VistaCodiciMovimento == 2);
  CheckBox_Esporta->setChecked(VistaCodiciMovimento == 2);
  Button_Passa->setVisible(passa && (gruppiRicerca || VistaCodiciMovimento == 2));
  // The edit switch is turned on and then hidden, so the user cannot leave edit mode.
  if (soloModifica) {
    Button_Scegli->hide();
    CheckBox_Modifica->hide();
    CheckBox_Modifica->setChecked(true);
    Button_SalvaEsci->setToolTip(QStringLiteral("Salva le variazioni effettuate ed esce"));
  }
  CheckBox_Aiuto->setChecked(AiutoGruppiVisibile);

  connect(CheckBox_Modifica, &QCheckBox::toggled, this, &TFormRicCat::AggiornaModifica);
  connect(CheckBox_Aiuto, &QCheckBox::toggled, this, [this](bool attivo) {
    AiutoGruppiVisibile = attivo;
    AggiornaModifica();
  });
  connect(Button_Gruppo, &QPushButton::clicked, this, [this] { AggiungiNodo(false); });
  connect(Button_SottoGr, &QPushButton::clicked, this, [this] { AggiungiNodo(true); });
  connect(Button_Rinomina, &QPushButton::clicked, this, &TFormRicCat::Rinomina);
  connect(Button_Cancella, &QPushButton::clicked, this, &TFormRicCat::Cancella);
  connect(Button_Espandi, &QPushButton::clicked, this, [this] {
    // The flag is flipped first and then applied; MostraAlbero reads it again after each rebuild,
    // so the tree keeps its state.
    AlberoGruppiEspanso[IndiceEspanso] = !AlberoGruppiEspanso[IndiceEspanso];
    if (AlberoGruppiEspanso[IndiceEspanso])
      TreeView1->expandAll();
    else
      TreeView1->collapseAll();
  });
  connect(Button_Stampa, &QPushButton::clicked, this, [this] {
    // The tree as an indented text listing under the window's caption.
    const QStringList righe = RigheAlberoGruppi(Albero());
    // One row more than the tree has lines, since row 0 takes the caption.
    platform::Griglia g(nullptr, "Stampa", 1, int(righe.size()) + 1);
    g.ImpostaCella(0, 0, windowTitle());
    for (int i = 0; i < righe.size(); ++i) {
      // The tabs at the start are the difference in length, and each becomes four blanks: two tabs
      // and "12|Casa" print as eight blanks and "Casa". Taking everything after the first bar
      // drops the number and keeps later bars of the text.
      const qsizetype rientro = righe[i].size() - righe[i].trimmed().size();
      g.ImpostaCella(0, i + 1, QString(int(rientro) * 4, u' ') + righe[i].section(u'|', 1));
    }
    QString configurazione;
    ServiziVicini().StampaTesto(TabellaDaGriglia(g), 0, windowTitle(), configurazione, 1,
                                int(righe.size()), 0, -1);
  });
  connect(Button_Importa, &QPushButton::clicked, this, [this] {
    QString file = platform::Porta().ScegliFileDaAprire(QStringLiteral("Copia da ..."),
                                                        CartellaOData(DirPrimaNota),
                                                        QStringLiteral("Codici Movimenti (*.gmv)"));
    if (file.isEmpty()) return;
    // The extension is forced whatever the user picked, so choosing Conto.txt reads Conto.gmv in
    // the same folder.
    file = QFileInfo(file).path() + QLatin1Char('/') + QFileInfo(file).completeBaseName() +
           QStringLiteral(".gmv");
    AlberoGruppi albero;
    QString problema;
    // Reading into a local tree leaves the view untouched when the file is damaged.
    if (!LeggiAlberoGruppi(file, albero, problema)) {
      MostraErrore(problema);
      return;
    }
    // The import replaces the tree in the view; FileAlbero stays the same, so a later save writes
    // to the active account's file and not to the imported one.
    MostraAlbero(albero);
  });
  connect(Button_Riassegna, &QPushButton::clicked, this, [this] {
    if (!ConfermaTradotto(QStringLiteral("Confermi riassegnazione sottogruppi"))) return;
    // The numbers are reassigned on a copy and shown again with new items, so the current
    // selection is lost. Nothing is written until the user saves.
    AlberoGruppi albero = Albero();
    Messaggi(RiassegnaCaratteri(albero));
    MostraAlbero(albero);
  });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nodo) {
    Label_Nome->setText(nodo ? TestoBreve(nodo->text(0)) : QString());
    for (QPushButton* b : {Button_Gruppo, Button_SottoGr, Button_Rinomina, Button_Cancella})
      b->setEnabled(nodo != nullptr);
    // In movement-code mode just selecting a node settles its sibling list: the selected node
    // keeps its character and a sibling with the same one has to change, which may bring up a
    // message.
    if (nodo && !GruppiRicerca) AssegnaFratelli(nodo);
  });
  connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* nodo) { Scegli(nodo); });
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* nodo) {
    // Outside edit mode a single click chooses and closes. The first top node is exempt, so it can
    // be selected without closing the window; a double click or the button still chooses it. In
    // edit mode a click must merely select, or no node could be edited.
    if (!CheckBox_Modifica->isChecked() && nodo != TreeView1->topLevelItem(0)) Scegli(nodo);
  });
  // A QLabel has no double-click signal, so eventFilter catches the event.
  Label_Nome->installEventFilter(this);
  connect(Button_Scegli, &QPushButton::clicked, this, [this] { Scegli(TreeView1->currentItem()); });
  connect(Button_Passa, &QPushButton::clicked, this, &TFormRicCat::Passa);
  connect(Button_SalvaEsci, &QPushButton::clicked, this, [this] {
    // A failed save keeps the window open with the edits. After a good one the window closes
    // without setting Risultato, because no node was chosen.
    if (Salva()) reject();
  });
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  AggiornaModifica();
}

bool TFormRicCat::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Label_Nome && evento->type() == QEvent::MouseButtonDblClick) {
    // Takes the full text from the item, since the label may show a shortened one.
    if (QTreeWidgetItem* nodo = TreeView1->currentItem()) Edit_Testo->setText(nodo->text(0));
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

void TFormRicCat::Messaggi(const QStringList& messaggi) {
  for (const QString& m : messaggi) Avvisa(m);
}

void TFormRicCat::MostraAlbero(const AlberoGruppi& albero) {
  // Deletes every item, so a QTreeWidgetItem pointer taken before this call must not be used after
  // it.
  TreeView1->clear();
  AggiungiFigli(nullptr, TreeView1, albero, !GruppiRicerca);
  if (AlberoGruppiEspanso[IndiceEspanso]) TreeView1->expandAll();
}

AlberoGruppi TFormRicCat::Albero() const {
  AlberoGruppi albero;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
    albero.push_back(Nodo(TreeView1->topLevelItem(i)));
  return albero;
}

// Brings the controls in line with the edit switch and the help flag; it can be called at any time
// and changes no tree data. For the choice button associa_ wins over edit mode, so it reads
// "Associa" even when choosing also saves.
void TFormRicCat::AggiornaModifica() {
  const bool modifica = CheckBox_Modifica->isChecked();
  Panel_Modifica->setVisible(modifica);
  Button_SalvaEsci->setVisible(modifica);
  TreeView1->setEditTriggers(modifica ? QAbstractItemView::EditKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
  if (associa_) {
    Button_Scegli->setText(QStringLiteral("Associa"));
    Button_Scegli->setToolTip(QStringLiteral("Associa il gruppo attivo"));
  } else if (modifica) {
    Button_Scegli->setText(QStringLiteral("Seleziona e Salva"));
    Button_Scegli->setToolTip(QStringLiteral("Seleziona il gruppo attivo e salva"));
  } else {
    Button_Scegli->setText(QStringLiteral("Seleziona"));
    Button_Scegli->setToolTip(QStringLiteral("Seleziona il gruppo attivo"));
  }
  RichEdit_Aiuto->setVisible(AiutoGruppiVisibile);
  if (AiutoGruppiVisibile) {
    // Search groups use page 1, or 2 in edit mode; movement codes use 3, or 4 in edit mode.
    const int pagina = (GruppiRicerca ? 1 : 3) + (modifica ? 1 : 0);
    QString errore;
    // A page that cannot be loaded leaves the help box empty and shows no message.
    if (!platform::CaricaFileRtf(PercorsoHelpRtf(QStringLiteral("FormRicCat"), pagina),
                                 *RichEdit_Aiuto->document(), &errore))
      RichEdit_Aiuto->clear();
  }
}

// Runs AssegnaCaratteriFratelli on the items around nodo, which comes first in the order and so
// keeps a valid character. The siblings are copied in item order, so index i means the same node
// when the numbers are written back. Only the numbers change.
void TFormRicCat::AssegnaFratelli(QTreeWidgetItem* nodo) {
  QTreeWidgetItem* genitore = nodo->parent();
  const int conteggio = genitore ? genitore->childCount() : TreeView1->topLevelItemCount();
  std::vector<NodoGruppo> fratelli;
  int inizio = 0;
  for (int i = 0; i < conteggio; ++i) {
    QTreeWidgetItem* f = genitore ? genitore->child(i) : TreeView1->topLevelItem(i);
    if (f == nodo) inizio = i;
    NodoGruppo n;
    n.numero = NumeroNodo(f);
    n.testo = f->text(0);
    fratelli.push_back(n);
  }
  Messaggi(AssegnaCaratteriFratelli(fratelli, inizio));
  for (int i = 0; i < conteggio; ++i) {
    QTreeWidgetItem* f = genitore ? genitore->child(i) : TreeView1->topLevelItem(i);
    f->setData(0, RuoloNumero, fratelli[std::size_t(i)].numero);
  }
}

void TFormRicCat::AggiungiNodo(bool sottogruppo) {
  QTreeWidgetItem* selezionato = TreeView1->currentItem();
  // With no current node there is no place to add to, unless the tree is empty and the new node
  // becomes its first.
  if (!selezionato && TreeView1->topLevelItemCount() > 0) return;
  const QString testo =
      TestoVuoto(Edit_Testo->text()) ? QStringLiteral("  ...  ") : Edit_Testo->text();
  QTreeWidgetItem* nuovo = nullptr;
  if (!selezionato)
    nuovo = new QTreeWidgetItem(TreeView1);
  else if (sottogruppo)
    nuovo = new QTreeWidgetItem(selezionato);
  else if (selezionato->parent())
    nuovo = new QTreeWidgetItem(selezionato->parent());
  else
    nuovo = new QTreeWidgetItem(TreeView1);
  nuovo->setText(0, testo);
  // The new item is already in the tree but still counts as 0, so it does not disturb the maximum:
  // with 12 as the highest identifier it gets 13. A movement code starts at 0 and gets its
  // character from the call below.
  nuovo->setData(0, RuoloNumero, GruppiRicerca ? NumeroMassimoGruppi(Albero()) + 1 : 0);
  if (!GruppiRicerca) AssegnaFratelli(nuovo);
  TreeView1->setCurrentItem(nuovo);
}

void TFormRicCat::Rinomina() {
  // The number stays, so in search mode the paths that contain this group remain valid. In
  // movement-code mode the character stays too, even when the new text begins with another letter.
  if (QTreeWidgetItem* nodo = TreeView1->currentItem()) nodo->setText(0, Edit_Testo->text());
}

void TFormRicCat::Cancella() {
  QTreeWidgetItem* nodo = TreeView1->currentItem();
  if (!nodo) return;
  if (!Conferma(QStringLiteral("Confermi cancellazione \"") + nodo->text(0) + QLatin1Char('"')))
    return;
  // Deleting the item takes it out of the tree together with all its subgroups. The file changes
  // at the next save.
  delete nodo;
}

// Takes the choice and closes the window. In edit mode it saves first, and a failed save leaves
// the window open with nothing chosen.
void TFormRicCat::Scegli(QTreeWidgetItem* nodo) {
  if (CheckBox_Modifica->isChecked()) {
    // Saving the movement codes shows the tree again with new items: the chosen node is found
    // again at its place, never read through the item the save deleted.
    const std::vector<int> posizione = nodo != nullptr ? PosizioneNodo(nodo) : std::vector<int>{};
    if (!Salva()) return;
    // The place is still right because Salva shows the same nodes in the same order and changes
    // just their numbers.
    if (nodo != nullptr) nodo = NodoInPosizione(TreeView1, posizione);
  }
  if (!nodo) {
    Risultato = -1;
    accept();
    return;
  }
  // This must stay a named variable: Puntatori returns pointers into it, and the path functions
  // read them below.
  const std::vector<NodoGruppo> catena = Catena(nodo);
  // Group 5 inside group 2 gives "|5|2|" as a search path; as positions in the alphabet the same
  // numbers give "52".
  PercorsoGruppoScelto = GruppiRicerca ? PercorsoGruppoRicerca(Puntatori(catena))
                                       : PercorsoCodiceMov(Puntatori(catena));
  // Five characters are the top group and four levels below it. The message does not stop the
  // choice, and the long path is still handed back.
  if (!GruppiRicerca && PercorsoGruppoScelto.size() > 5)
    Avvisa(QStringLiteral("Max quattro livelli di sottogruppi"));
  Risultato = NumeroNodo(nodo);
  accept();
}

void TFormRicCat::Passa() {
  // Outside edit mode there is nothing to save; in edit mode a failed save keeps the window open.
  if (CheckBox_Modifica->isChecked() && !Salva()) return;
  PercorsoGruppoScelto.clear();
  Risultato = -1;
  accept();
}

// The missing characters come first, because both the code table and the tree file are written
// from the completed tree. The result depends on the tree file alone: a code table that cannot be
// written is reported, and the tree is still saved.
bool TFormRicCat::Salva() {
  AlberoGruppi albero = Albero();
  if (!GruppiRicerca) {
    Messaggi(CompletaCaratteri(albero));
    // Puts the completed numbers into the view, so a node read after the save has its character.
    // This deletes the old items, and callers must not use pointers to them.
    MostraAlbero(albero);
    // isVisible is true just when the box and the panels around it are shown, so a checked but
    // hidden box does not export.
    if (VistaCodiciMovimento == 1 ||
        (CheckBox_Esporta->isVisible() && CheckBox_Esporta->isChecked())) {
      platform::CursoreAttesaGuardia attesa;
      bool troppoProfondo = false;
      const QStringList righe = RigheTabellaCodiciMov(albero, troppoProfondo);
      if (troppoProfondo) Avvisa(QStringLiteral("Max quattro livelli di sottogruppi"));
      if (!ScriviFileTestoRegistro(PercorsoCodiciMov(), righe,
                                   QStringLiteral("SalvaCodiciMov >>> "))) {
        MostraErrore(QStringLiteral("Nel salvataggio codici movimento"));
      } else {
        // Set after a successful write alone, so the code window does not reload a table that was
        // not replaced.
        TabellaCodiciRiscritta = true;
      }
    }
  }
  // A tree emptied by the user deletes its file here, and that counts as saved.
  if (!ScriviAlberoGruppi(FileAlbero, albero)) {
    MostraErrore(QStringLiteral("I gruppi non sono stati salvati su ") + FileAlbero);
    return false;
  }
  return true;
}

int ScegliGruppoRicerca(int numArch, int tipoArchivio, bool associa, bool soloModifica,
                        bool gruppiRicerca, bool passa) {
  // Clears the choice of an earlier call, so closing the window without choosing leaves an empty
  // path.
  PercorsoGruppoScelto.clear();
  // Called to record the archive number; its answer is not needed, because a missing file just
  // opens an empty tree.
  EsistonoGruppiRicerca(numArch);
  int indice = 4;
  if (gruppiRicerca) {
    switch (tipoArchivio) {
      case AArticoli78:
        indice = 0;
        break;
      case AClienti7:
        indice = 1;
        break;
      case APersonale78:
        indice = 2;
        break;
      default:
        indice = 3;
        break;
    }
  }
  TFormRicCat finestra(nullptr, gruppiRicerca, associa, soloModifica, passa, indice);
  // FileAlbero is where Salva writes and lettura is what gets read. They differ when the account
  // has no tree yet: the default tree is shown, and a save creates the account's own file without
  // touching the default.
  finestra.FileAlbero = gruppiRicerca ? FileGruppiRicerca(numArch) : FileGruppiCodiciMov();
  QString lettura = finestra.FileAlbero;
  if (!gruppiRicerca && !platform::EsisteFile(lettura)) lettura = FileGruppiCodiciMovDefault();
  AlberoGruppi albero;
  QString problema;
  if (!LeggiAlberoGruppi(lettura, albero, problema)) {
    MostraErrore(problema + QStringLiteral(": i gruppi non vengono letti né sovrascritti"));
    // Leaving before the window opens protects the damaged file: a save from an empty view would
    // delete it.
    return -3;
  }
  finestra.MostraAlbero(albero);
  platform::MostraModale(finestra);
  return finestra.Risultato;
}

}  // namespace qo
