// The retail sale window's own choices: the page "Stampa" with its print controls, the group
// " Analisi Vendite " and the photo of the page "Info", the options of the page "Parametri" and
// of the unloading mode moved between the controls and an OpzioniVendita, the commands shown for
// the settings, and the active page.

#include "retail/sale/sale_services.h"

#include "document_header/editing_state.h"
#include "document_lines/prices/total_adjustment_window.h"
#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/lire_euro.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/engine/document_print.h"
#include "printing/layout_services.h"
#include "printing/preview/page_preview.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/file_helpers.h"
#include "registry/values/check_letters.h"
#include "registry/windows/categories.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/selection_list.h"
#include "retail/completion/sale_completion.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_print.h"
#include "retail/sale/sale_totals.h"
#include "retail/sale/sale_window.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/production/bill_of_materials_editor.h"
#include "warehouse/production/production_rows.h"
#include "warehouse/production/production_window.h"
#include "warehouse/wanted_total.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// The controls of the page "Stampa", of the group " Analisi Vendite " and the photo frame,
// made once by CreaPaginaStampaVendita and kept with the window.
struct ControlliServiziVendita {
  // The same index in Modulo, FileModulo, Sfoglia and Modifica means the same row of the page, so
  // module 2 is index 1 in all four arrays. MostraSceltaModulo and LeggiOpzioni rely on this.
  QRadioButton* Modulo[3] = {};      // RadioButton1..RadioButton3
  QLineEdit* FileModulo[3] = {};     // Edit7, Edit8, Edit9
  QPushButton* Sfoglia[3] = {};      // Button4, Button5, Button6
  QPushButton* Modifica[3] = {};     // BitBtn4, BitBtn1, BitBtn2
  QCheckBox* AggMag = nullptr;       // CheckBox_AggMag
  QCheckBox* DatiCliente = nullptr;  // CheckBox3
  QCheckBox* SuModulo = nullptr;     // CheckBox8
  QPushButton* Anteprima = nullptr;  // BitBtn8
  QPushButton* Stampa = nullptr;     // BitBtn3
  QPushButton* Pdf = nullptr;        // BitBtn_Pdf
  QPushButton* InLire = nullptr;     // SpeedButton1
  QPushButton* InEuro = nullptr;     // SpeedButton2
  QLabel* Converti = nullptr;        // Label69
  QGroupBox* Analisi = nullptr;      // " Analisi Vendite "
  QLabel* Categorie[4] = {};         // Label46..Label49
  QComboBox* Combo[4] = {};          // ComboBox1..ComboBox4
  QCheckBox* Foto = nullptr;         // CheckBox_Foto
  TFrameVsFt* Cornice = nullptr;     // the photo frame
  // Value of ContatoreCategorie when the combos were last filled. It stays at -1 until
  // RiempiComboCategorie runs for the first time.
  int ContatoreCategorieVisto = -1;
};

// Key of the dynamic property that ties the record to its window. The pointer goes in and comes
// out as void*, so the writer in CreaPaginaStampaVendita and the reader in Servizi must agree on
// both key and type.
constexpr const char* PropServiziVendita = "qo_servizi_vendita";

// Gives null as long as CreaPaginaStampaVendita has not stored the record, because an unset
// property converts to a null pointer. Callers test for this before they touch a control.
ControlliServiziVendita* Servizi(const FinestraVendita& f) {
  return static_cast<ControlliServiziVendita*>(f.property(PropServiziVendita).value<void*>());
}

// The category combos filled with the categories of their kinds that have a name.
void RiempiComboCategorie(ControlliServiziVendita& c) {
  for (int i = 0; i < 4; ++i) {
    const int tipo = TipiCategoriaColonneVendita[std::size_t(i)];
    c.Categorie[i]->setText(NomeTipoCategoria(tipo));
    QComboBox* combo = c.Combo[i];
    // Kept because clear() also drops the selection; the same text is looked up again after the
    // refill.
    const QString corrente = combo->currentText();
    combo->clear();
    // Category numbers are tried one by one from 1 to 1000, so a higher number would not be
    // listed.
    for (int n = 1; n <= 1000; ++n) {
      const QString voce = CategoriaConNumero(tipo, n, 1);
      // An entry no longer than its own number counts as nameless and is left out: for n = 12 the
      // text must have more than 2 characters.
      if (voce.size() > QString::number(n).size()) combo->addItem(voce);
    }
    // If the earlier entry has gone, findText gives -1 and the combo is left with no selection.
    // Setting the index by code does not emit activated, so CategoriaArticoloVendita does not run
    // and the current row is not written.
    combo->setCurrentIndex(combo->findText(corrente));
  }
  // Remembered so that AggiornaEtichetteCategorieVendita can skip the refill until the counter
  // moves again.
  c.ContatoreCategorieVisto = ContatoreCategorie;
}

// A click on a category label: the labels and combos set again when the category tables
// changed.
class ClickCategoriaVendita : public QObject {
 public:
  // The parent is the label being watched, so the filter is destroyed together with it.
  ClickCategoriaVendita(QObject* genitore, FinestraVendita& f) : QObject(genitore), f_(f) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    // Reacts to the release of any mouse button. The event is then passed on and not consumed, so
    // the label still handles it as usual.
    if (evento->type() == QEvent::MouseButtonRelease) AggiornaEtichetteCategorieVendita(f_);
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  FinestraVendita& f_;
};

// "Stampa": on the module with "St. su modulo" (false when the print dialog was cancelled or
// nothing was printed), else the text listing in its preview, from which it is printed.
bool StampaVenditaFatta(FinestraVendita& f) {
  // Without the page's record the choice falls to the text listing. The text route counts as done
  // in every case, while the module route hands back its own result.
  const ControlliServiziVendita* c = Servizi(f);
  if (c != nullptr && f.LeggiOpzioni().SuModulo) return StampaVenditaModulo(f, false, false);
  StampaVenditaTesto(f);
  return true;
}

void MostraAzione(FinestraVendita& f, const char* nome, bool visibile) {
  // The search goes through all descendants by object name, so several actions with one name
  // change together, and a name that is not found changes nothing.
  for (QAction* a : f.findChildren<QAction*>(QLatin1String(nome))) a->setVisible(visibile);
}

}  // namespace

// --- The page "Stampa", the group " Analisi Vendite " and the photo frame.

void CreaPaginaStampaVendita(FinestraVendita& f) {
  // The record lives on the heap and is freed when the window emits destroyed. It holds plain
  // pointers to the controls and does not own them, so deleting it deletes no widget.
  auto* pc = new ControlliServiziVendita;
  ControlliServiziVendita& c = *pc;
  QObject::connect(&f, &QObject::destroyed, [pc] { delete pc; });
  // Must be stored before any control is ticked: the handlers connected below reach the record
  // through Servizi, which would find nothing.
  f.setProperty(PropServiziVendita, QVariant::fromValue(static_cast<void*>(pc)));

  QWidget* p = f.TabSheet_Stampa;
  static constexpr const char* radio[3] = {"RadioButton1", "RadioButton2", "RadioButton3"};
  static constexpr const char* edit[3] = {"Edit7", "Edit8", "Edit9"};
  static constexpr const char* sfoglia[3] = {"Button4", "Button5", "Button6"};
  // The names are not in numeric order: the first row has BitBtn4, the second BitBtn1 and the
  // third BitBtn2.
  static constexpr const char* modifica[3] = {"BitBtn4", "BitBtn1", "BitBtn2"};
  auto* moduli = new QVBoxLayout;
  for (int i = 0; i < 3; ++i) {
    c.Modulo[i] = CreaControllo<QRadioButton>(p, radio[i], QStringLiteral("Modulo %1").arg(i + 1));
    c.FileModulo[i] = CreaControllo<QLineEdit>(p, edit[i]);
    c.Sfoglia[i] = CreaControllo<QPushButton>(p, sfoglia[i], QStringLiteral("Sfoglia ..."));
    c.Modifica[i] = CreaControllo<QPushButton>(p, modifica[i], QStringLiteral("Modifica"));
    moduli->addLayout(platform::LayoutRiga(
        {c.Modulo[i], c.FileModulo[i], c.Sfoglia[i], c.Modifica[i], platform::Elastico{}}));
    // Changing module emits toggled twice, once for the button going off and once for the one
    // coming on. This does no harm, since MostraSceltaModulo reads all three buttons afresh each
    // time.
    QObject::connect(c.Modulo[i], &QRadioButton::toggled, &f, [&f] { MostraSceltaModulo(f); });
    // The edit's pointer is captured by value, so each button stays bound to its own row after the
    // loop ends. The text changes only when ParametriModuloPrestampato returns true.
    QObject::connect(c.Sfoglia[i], &QPushButton::clicked, &f, [e = c.FileModulo[i]] {
      QString scelto;
      if (ParametriModuloPrestampato(false, false, e->text(), scelto,
                                     QStringLiteral("Modulo di stampa")))
        e->setText(scelto);
    });
    QObject::connect(c.Modifica[i], &QPushButton::clicked, &f, [e = c.FileModulo[i]] {
      // Whatever extension the edit holds, the editor is given the name with "Pdp"; the edit's own
      // text is not altered.
      ApriEditorModulo(CambiaEstensione(e->text().trimmed(), QStringLiteral("Pdp")),
                       QStringLiteral("Pdp"), 0, false, TipoDocVenditaBanco, 0);
    });
  }
  // Ticked only after the loop, because toggled runs MostraSceltaModulo at once and that function
  // dereferences the controls of all three rows.
  c.Modulo[0]->setChecked(true);
  c.AggMag = CreaControllo<QCheckBox>(p, "CheckBox_AggMag",
                                      QStringLiteral("Aggiorna il Magazzino durante la stampa"));
  c.DatiCliente = CreaControllo<QCheckBox>(p, "CheckBox3", QStringLiteral("St. dati cliente"));
  c.SuModulo = CreaControllo<QCheckBox>(p, "CheckBox8", QStringLiteral("St. su modulo"));
  c.Anteprima = CreaControllo<QPushButton>(p, "BitBtn8", QStringLiteral("Anteprima"));
  c.Stampa = CreaControllo<QPushButton>(p, "BitBtn3", QStringLiteral("Stampa"));
  c.Pdf = CreaControllo<QPushButton>(p, "BitBtn_Pdf", QStringLiteral("-> PDF"));
  c.Converti = CreaControllo<QLabel>(p, "Label69", QStringLiteral("Converti"));
  c.InLire = CreaControllo<QPushButton>(p, "SpeedButton1", QStringLiteral("L."));
  c.InLire->setToolTip(QStringLiteral("Converte gli importi in Lire"));
  c.InEuro = CreaControllo<QPushButton>(p, "SpeedButton2", QStringLiteral("€"));
  c.InEuro->setToolTip(QStringLiteral("Converte gli importi in Euro"));
  // "Stampa", then the warehouse updated when asked for during the print.
  QObject::connect(c.Stampa, &QPushButton::clicked, &f, [&f, aggMag = c.AggMag] {
    // The print comes first and its result decides: a cancelled module print leaves the warehouse
    // untouched even with the box ticked. The box is read after the print has returned, not when
    // the button is pressed.
    if (StampaVenditaFatta(f) && aggMag->isChecked()) f.AggiornaClick(false);
  });
  QObject::connect(c.Anteprima, &QPushButton::clicked, &f, [&f] { AnteprimaVenditaModulo(f); });
  QObject::connect(c.Pdf, &QPushButton::clicked, &f, [&f] { PdfVendita(f); });
  // The flag gives the direction: false converts to lire, true to euro.
  QObject::connect(c.InLire, &QPushButton::clicked, &f, [&f] { ConvertiLireEuro(f, false); });
  QObject::connect(c.InEuro, &QPushButton::clicked, &f, [&f] { ConvertiLireEuro(f, true); });
  LayoutPaginaScorrevole(
      p, platform::LayoutColonna(
             {moduli,
              platform::LayoutRiga({c.AggMag, c.DatiCliente, c.SuModulo, platform::Elastico{}}),
              platform::LayoutRiga({c.Anteprima, c.Stampa, c.Pdf, platform::Elastico{}, c.Converti,
                                    c.InLire, c.InEuro})}));
  MostraSceltaModulo(f);

  // The page "Info": the group " Analisi Vendite " and the photo of the current row's article.
  QWidget* info = f.TabSheet_Info;
  c.Analisi = CreaControllo<QGroupBox>(info, "GroupBox_AnalisiVendite");
  c.Analisi->setTitle(QStringLiteral(" Analisi Vendite "));
  auto* ga = new QGridLayout(c.Analisi);
  static constexpr const char* etichette[4] = {"Label46", "Label47", "Label48", "Label49"};
  static constexpr const char* combo[4] = {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"};
  for (int i = 0; i < 4; ++i) {
    c.Categorie[i] = CreaControllo<QLabel>(c.Analisi, etichette[i]);
    c.Combo[i] = CreaControllo<QComboBox>(c.Analisi, combo[i]);
    c.Combo[i]->setMinimumWidth(160);
    ga->addWidget(c.Categorie[i], i, 0);
    ga->addWidget(c.Combo[i], i, 1);
    // activated is emitted for a choice made by the user and not for changes made by code, so
    // refilling the combos never writes a category into the row.
    QObject::connect(c.Combo[i], &QComboBox::activated, &f,
                     [&f, i] { CategoriaArticoloVendita(f, i); });
    // A QLabel has no clicked signal, hence an event filter on each of the four labels.
    c.Categorie[i]->installEventFilter(new ClickCategoriaVendita(c.Categorie[i], f));
  }
  RiempiComboCategorie(c);
  // Photos are offered only when the article archive is present and its data has GestFotoOk set;
  // the null test must come first.
  const bool conFoto = ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestFotoOk;
  c.Foto = CreaControllo<QCheckBox>(info, "CheckBox_Foto", QStringLiteral("Foto"));
  c.Foto->setVisible(conFoto);
  // Set before toggled is connected, because the handler uses the photo frame, which is created
  // only on the next line.
  c.Foto->setChecked(conFoto && VenditaFotoOk);
  c.Cornice = new TFrameVsFt(info, "FrameVsFt1");
  c.Cornice->setFixedWidth(220);
  c.Cornice->hide();
  // "Foto" and the frame's own box mirror each other.
  QObject::connect(c.Foto, &QCheckBox::toggled, &f, [&f, pc](bool acceso) {
    // The comparison ends the echo between the two boxes. A click on "Foto" sets the frame's box,
    // whose handler finds both equal and stops; a click on the frame's box sets "Foto", which gets
    // here and finds them equal. Either way MostraFotoVendita runs once.
    if (pc->Cornice->CheckBox_VisFoto->isChecked() != acceso)
      pc->Cornice->CheckBox_VisFoto->setChecked(acceso);
    MostraFotoVendita(f);
  });
  // Brought in line before the frame's own signal is connected, so this first setting does not
  // come back to "Foto".
  c.Cornice->CheckBox_VisFoto->setChecked(c.Foto->isChecked());
  QObject::connect(c.Cornice->CheckBox_VisFoto, &QCheckBox::toggled, &f, [pc](bool acceso) {
    if (pc->Foto->isChecked() != acceso) pc->Foto->setChecked(acceso);
  });
  // The group and the photo go beside the page's figures.
  if (QLayout* figure = info->layout()) {
    auto* riga = new QHBoxLayout;
    riga->addWidget(c.Analisi, 0, Qt::AlignTop);
    auto* colonnaFoto = new QVBoxLayout;
    colonnaFoto->addWidget(c.Foto);
    colonnaFoto->addWidget(c.Cornice);
    colonnaFoto->addStretch(1);
    riga->addLayout(colonnaFoto);
    riga->addStretch(1);
    // In a box layout the new row goes at the end; in a grid it takes a new line below the last
    // one, and the span of -1 stretches it across all columns.
    if (auto* box = qobject_cast<QBoxLayout*>(figure))
      box->addLayout(riga);
    else if (auto* griglia = qobject_cast<QGridLayout*>(figure))
      griglia->addLayout(riga, griglia->rowCount(), 0, 1, -1);
  }
  // Covers Label_Listino1 to Label_Listino5; a label that is not found is skipped.
  for (int i = 0; i < 5; ++i)
    if (auto* l = f.findChild<QLabel*>(QStringLiteral("Label_Listino%1").arg(i + 1)))
      l->setToolTip(QStringLiteral("Doppio clic se si vuole utilizzare questo prezzo"));
}

void MostraSceltaModulo(FinestraVendita& f) {
  ControlliServiziVendita* c = Servizi(f);
  if (c == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    // Hiding a row does not clear it: the file names of the two modules not chosen stay in their
    // edits, and LeggiOpzioni still reads all three.
    const bool scelto = c->Modulo[i]->isChecked();
    c->FileModulo[i]->setVisible(scelto);
    c->Sfoglia[i]->setVisible(scelto);
    c->Modifica[i]->setVisible(scelto);
  }
}

QString NomeModuloVendita(const FinestraVendita& f) {
  // With no page there is no module to name, so the result is an empty string.
  if (Servizi(f) == nullptr) return QString();
  return NomeModuloScelto(f.LeggiOpzioni());
}

void StampaVendita(FinestraVendita& f) {
  // The result is dropped here, so printing by this route does not lead to the warehouse update
  // that the "Stampa" button can start.
  StampaVenditaFatta(f);
}

// --- The options between the controls and their record.

OpzioniVendita FinestraVendita::LeggiOpzioni() const {
  // Starts from the record's defaults, which remain for the page's fields when the page has not
  // been created.
  OpzioniVendita o;
  o.InserisciOrario = CheckBox_Ore->isChecked();
  o.ContiPrimaNota = CheckBox7->isChecked();
  o.RicercaCodice = CheckBox_RicCod->isChecked();
  o.RicercaDescrizione = CheckBox_RicDes->isChecked();
  o.AggiornaQtaSconto = CheckBox_AggQta->isChecked();
  o.InserisciNuovo = CheckBox_InsNvo->isChecked();
  o.SoloQtaPositiva = CheckBox_RicQm0->isChecked();
  o.Riporta = CheckBox_Rip->isChecked();
  o.RiportaArticolo = CheckBox_RipArt->isChecked();
  o.RiportaBarre = CheckBox_RipBar->isChecked();
  o.RiportaFornitore = CheckBox_RipFor->isChecked();
  // The fixed price and cost are read in both modes, whereas MostraOpzioni writes them back only
  // outside mode 1.
  o.ScaricoPrezzo = CheckBox_Pr->isChecked();
  o.ScaricoCosto = CheckBox_Cs->isChecked();
  o.ScaricoPrezzoCosto = CheckBox_Pr_Cs->isChecked();
  o.PrezzoScarico = Edit_Pr->text();
  o.CostoScarico = Edit_Cs->text();
  if (const ControlliServiziVendita* c = Servizi(*this)) {
    o.AggiornaMagStampa = c->AggMag->isChecked();
    o.DatiCliente = c->DatiCliente->isChecked();
    o.SuModulo = c->SuModulo->isChecked();
    // Index of the ticked module, from 0 to 2. It is 0 also when no button is ticked, so the index
    // is always usable on Moduli.
    o.ModuloScelto = c->Modulo[2]->isChecked() ? 2 : (c->Modulo[1]->isChecked() ? 1 : 0);
    for (std::size_t i = 0; i < 3; ++i) o.Moduli[i] = c->FileModulo[i]->text();
    o.Foto = c->Foto->isChecked();
  }
  return o;
}

void FinestraVendita::MostraOpzioni(const OpzioniVendita& o) {
  CheckBox_Ore->setChecked(o.InserisciOrario);
  CheckBox_RicCod->setChecked(o.RicercaCodice);
  CheckBox7->setChecked(o.ContiPrimaNota);
  CheckBox_AggQta->setChecked(o.AggiornaQtaSconto);
  CheckBox_RicDes->setChecked(o.RicercaDescrizione);
  CheckBox_InsNvo->setChecked(o.InserisciNuovo);
  CheckBox_RicQm0->setChecked(o.SoloQtaPositiva);
  CheckBox_Rip->setChecked(o.Riporta);
  CheckBox_RipArt->setChecked(o.RiportaArticolo);
  CheckBox_RipBar->setChecked(o.RiportaBarre);
  CheckBox_RipFor->setChecked(o.RiportaFornitore);
  // LeggiOpzioni also reads Foto, but it is not written back here: that box takes its starting
  // state from VenditaFotoOk when the page is created.
  if (ControlliServiziVendita* c = Servizi(*this)) {
    c->AggMag->setChecked(o.AggiornaMagStampa);
    c->DatiCliente->setChecked(o.DatiCliente);
    c->SuModulo->setChecked(o.SuModulo);
    // A stored index out of range is brought to the nearest module: 7 becomes 2 and -1 becomes 0.
    // Ticking one radio button releases the others.
    c->Modulo[std::clamp(o.ModuloScelto, 0, 2)]->setChecked(true);
    for (std::size_t i = 0; i < 3; ++i) c->FileModulo[i]->setText(o.Moduli[i]);
    // Called explicitly because toggled is not emitted when the chosen module was already ticked.
    MostraSceltaModulo(*this);
  }
  // The fixed price and cost belong to the unloading mode only.
  if (stato_.ModoVendita != 1) {
    CheckBox_Pr->setChecked(o.ScaricoPrezzo);
    CheckBox_Cs->setChecked(o.ScaricoCosto);
    CheckBox_Pr_Cs->setChecked(o.ScaricoPrezzoCosto);
    Edit_Pr->setText(o.PrezzoScarico);
    Edit_Cs->setText(o.CostoScarico);
  }
}

void FinestraVendita::ImpostaModoRicalcoloImporto(int modo) {
  // Mode 0 only unticks the box and leaves the radio buttons alone. Mode 2 selects
  // RadioButton_ModImpPr, and the other non-zero modes select RadioButton_ModImpSc.
  CheckBox_ModImp->setChecked(modo != 0);
  if (modo == 2)
    RadioButton_ModImpPr->setChecked(true);
  else if (modo != 0)
    RadioButton_ModImpSc->setChecked(true);
  // Modes 1 and 3 differ only here: 1 ticks CheckBox_ScPiu and 3 unticks it. Modes 0 and 2 keep it
  // as it was.
  if (modo == 1 || modo == 3) CheckBox_ScPiu->setChecked(modo == 1);
}

// --- Stored options.

void ApplicaParametriVendita(FinestraVendita& f) {
  const bool vendita = f.Stato().ModoVendita == 1;
  f.ComboBox_Pag->setCurrentIndex(
      std::clamp(ParametriEditor.TipoPagamentoPredefinito, 0, f.ComboBox_Pag->count() - 1));
  MostraAzione(f, "Analisi_utl", f.Finestra().CostoVisibile);
  ControlliServiziVendita* c = Servizi(f);
  if (c != nullptr) {
    // The two buttons and their label appear or disappear together, so the label is never left
    // without its buttons.
    for (QWidget* w : {static_cast<QWidget*>(c->InLire), static_cast<QWidget*>(c->InEuro),
                       static_cast<QWidget*>(c->Converti)})
      w->setVisible(ComandiConversioneMonetaOk);
  }
  const bool produzione = ProduzioneAttiva();
  MostraAzione(f, "Produzione1", produzione);
  MostraAzione(f, "LanciodellaProd1", produzione);
  MostraAzione(f, "GraficoEsplosioneDB1", produzione);
  // isHidden tells whether the box itself was hidden, while isVisible would also be false when its
  // page or window is not on screen. SalvaParametriVendita passes the same two values when saving.
  f.MostraOpzioni(OpzioniVenditaSalvate(vendita, !f.CheckBox7->isHidden()));
  // The bill of materials command needs both production and its own setting.
  const bool distinta = produzione && DistintaBaseDocumentiOk;
  MostraAzione(f, "DistintaBase2", distinta);
  MostraAzione(f, "analisiPNota1", true);
  // The "Emetti" commands named after the document types; not when the line editor opened
  // the window.
  static constexpr const char* emetti[4] = {"EmettiPreventivo1", "EmettiOrdine1", "EmettiDdT1",
                                            "EmettiFattura1"};
  static constexpr int tipi[4] = {TipoDocPreventivo, TipoDocOrdineCliente, TipoDocDdt,
                                  TipoDocFattura};
  for (int i = 0; i < 4; ++i)
    for (QAction* a : f.findChildren<QAction*>(QLatin1String(emetti[i]))) {
      a->setText(QStringLiteral("Emetti ") + NomeTipoDocSottotipo(tipi[i], -1));
      // The actions and GroupBox_Emetti follow the same flag, so neither offers these commands
      // when UsaAppVendDett is set.
      a->setVisible(!f.Stato().UsaAppVendDett);
    }
  if (auto* gruppo = f.findChild<QGroupBox*>(QStringLiteral("GroupBox_Emetti")))
    gruppo->setVisible(!f.Stato().UsaAppVendDett);
  for (QAction* a : f.findChildren<QAction*>(QStringLiteral("analisiPNota1")))
    a->setProperty("ImageIndex", PrioritaMovimentiQtaOk ? 38 : 7);
  f.Stato().OraVenditaOffLine = 0;
  AggiornaComandiVendita(f);
}

void SalvaParametriVendita(FinestraVendita& f) {
  // Counterpart of ApplicaParametriVendita. Besides the options it hands over the active page, as
  // a number from 1 to 9, and the date shown in the window.
  SalvaOpzioniVendita(f.LeggiOpzioni(), f.Stato().ModoVendita == 1, !f.CheckBox7->isHidden(),
                      !f.GroupBox_PrCs->isHidden(), PaginaAttivaVendita(f),
                      f.DateTimePicker1->date());
}

void AggiornaComandiVendita(FinestraVendita& f) {
  // Mode 1 shows saving and reading of offline sales, mode 2 shows unloading and reading; with any
  // other value all three commands are hidden.
  MostraAzione(f, "ScaricaVenditefatteinoffline1", ModoOffLine == 2);
  MostraAzione(f, "Salvavenditainoffline1", ModoOffLine == 1);
  MostraAzione(f, "Leggidavenditeinoffline1", ModoOffLine == 1 || ModoOffLine == 2);
  MostraAzione(f, "SalvanelloStorico1", ParametriEditor.StoricoVenditeOk);
  MostraAzione(f, "LeggidalloStorico1", ParametriEditor.StoricoVenditeOk);
  const TestiComandiAggiornamento t = TestiAggiornamentoVendita(f.Stato().ModoVendita, ModoOffLine,
                                                                ParametriEditor.StoricoVenditeOk);
  // Each toolbar button and the action of the same command take icon and hint from the same field
  // of t, so toolbar and menu cannot disagree: ToolButton15 goes with AggiornaMagazzino1,
  // ToolButton17 with AggiornaedEsci1.
  f.ToolButton15->setProperty("ImageIndex", t.iconaContinua);
  f.ToolButton17->setProperty("ImageIndex", t.iconaEsci);
  f.ToolButton15->setToolTip(t.suggerimentoContinua);
  f.ToolButton17->setToolTip(t.suggerimentoEsci);
  for (QAction* a : f.findChildren<QAction*>(QStringLiteral("AggiornaMagazzino1"))) {
    a->setProperty("ImageIndex", t.iconaContinua);
    a->setToolTip(t.suggerimentoContinua);
  }
  for (QAction* a : f.findChildren<QAction*>(QStringLiteral("AggiornaedEsci1"))) {
    a->setProperty("ImageIndex", t.iconaEsci);
    a->setToolTip(t.suggerimentoEsci);
  }
}

int PaginaAttivaVendita(const FinestraVendita& f) {
  const QWidget* p = f.PageControl1->currentWidget();
  // The position plus one is the page number given to SalvaOpzioniVendita and tested by
  // PaginaTouchAttiva, so reordering this array would change the meaning of both.
  const QWidget* pagine[9] = {f.TabSheet_Totali,     f.TabSheet_Info,      f.TabSheet_Dati,
                              f.TabSheet_Stampa,     f.TabSheet_PrimaNota, f.TabSheet_Touch,
                              f.TabSheet_Tastierino, f.TabSheet_Parametri, f.TabSheet_Tastiera};
  for (int i = 0; i < 9; ++i)
    if (p != nullptr && p == pagine[i]) return i + 1;
  // With no current page, or one not in the array, the answer is the number of TabSheet_Totali.
  return 1;
}

bool PaginaTouchAttiva(const FinestraVendita& f) {
  const int p = PaginaAttivaVendita(f);
  // In the numbering of PaginaAttivaVendita these are TabSheet_Touch, TabSheet_Tastierino and
  // TabSheet_Tastiera.
  return p == 6 || p == 7 || p == 9;
}

void CategoriaArticoloVendita(FinestraVendita& f, int indice) {
  ControlliServiziVendita* c = Servizi(f);
  if (c == nullptr || indice < 0 || indice > 3) return;
  const int tipo = TipiCategoriaColonneVendita[std::size_t(indice)];
  QComboBox* combo = c->Combo[indice];
  // Only the number at the start of the combo's text counts; the name is looked up again from it.
  const int n = NumeroIniziale(combo->currentText());
  // A number below 1 or a category with a blank name changes neither the combo nor the row.
  if (n < 1 || NomeCategoria(tipo, n, 2).trimmed().isEmpty()) return;
  // The text is built with the same arguments as in RiempiComboCategorie, because findText looks
  // for an exact match.
  combo->setCurrentIndex(combo->findText(CategoriaConNumero(tipo, n, 1)));
  const int r = f.RigaCorrente();
  // The four category columns are consecutive, so indice 2 writes to KvCategoria1 + 2. Rows count
  // from 1; with no current row only the combo is updated.
  if (r >= 1) f.Righe().ImpostaCampo(KvCategoria1 + indice, r, CategoriaNumNome(tipo, n));
}

void AggiornaEtichetteCategorieVendita(FinestraVendita& f) {
  ControlliServiziVendita* c = Servizi(f);
  // An unchanged counter means the lists are still current, so an ordinary click on a label costs
  // nothing.
  if (c == nullptr || c->ContatoreCategorieVisto == ContatoreCategorie) return;
  // Also stores the new counter, so a second click does no work until the categories change again.
  RiempiComboCategorie(*c);
  f.ImpostaTitoliColonne();
  AggiornaInfoRiga(f);
}

void MostraFotoVendita(FinestraVendita& f) {
  ControlliServiziVendita* c = Servizi(f);
  if (c == nullptr) return;
  // The box can be ticked and yet hidden, when the archive does not handle photos. isHidden is
  // used so that the result does not depend on whether the page "Info" is the one on screen.
  const bool foto = c->Foto->isChecked() && !c->Foto->isHidden();
  c->Cornice->setVisible(foto);
  // Leaves before LeggiFoto, so no photo is read while the frame is hidden.
  if (!foto) return;
  // ElementoArticolo is used only when ArticoloTrovato is set; otherwise the frame is emptied, so
  // that the photo of the previous article does not remain beside another row.
  const ELEM* a = f.Finestra().ArticoloTrovato ? f.Finestra().ElementoArticolo : nullptr;
  if (a != nullptr)
    c->Cornice->LeggiFoto(ArchivioArticoli, a, true, false);
  else
    c->Cornice->Svuota();
}

}  // namespace qo
