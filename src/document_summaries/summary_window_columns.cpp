// The summary window's column order editor, the column-width commands of its three grids, the
// choice of what is printed under the summary and the window's saved size and place.

#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_options.h"
#include "document_summaries/summary_register_page.h"
#include "document_summaries/summary_window.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/grids/cell_layout.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutRiga;

namespace {

// The widths of a grid's shown columns fitted to the texts of the first rows and, when it
// counts, to the header row (a long list is measured on its first rows only).
void AdattaGriglia(platform::Griglia& g, int ultimaRiga, bool intestazione) {
  const QFontMetrics metrica(g.font());
  const int righe = std::min(ultimaRiga, 300);
  for (int c = 0; c < g.columnCount(); ++c) {
    int larghezza = intestazione ? metrica.horizontalAdvance(g.Cella(c, 0)) + 16 : 20;
    for (int r = 1; r <= righe && r < g.rowCount(); ++r)
      larghezza = std::max(larghezza, metrica.horizontalAdvance(g.Cella(c, r)) + 12);
    g.ImpostaLarghezzaColonna(c, std::min(larghezza, 320));
  }
}

// Runs an action each time the watched widget changes size.
class AlRidimensionamento : public QObject {
 public:
  AlRidimensionamento(QObject* genitore, std::function<void()> azione)
      : QObject(genitore), azione_(std::move(azione)) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Resize) azione_();
    return QObject::eventFilter(oggetto, evento);
  }

 private:
  std::function<void()> azione_;
};

}  // namespace

QString TFormRiepil::NomeImpostazioni() const {
  return NomeImpostazioniRiepilogo(fileImpostazioni_, modo_, AzioneFE, SottoModoFE);
}

void TFormRiepil::CreaControlliOrdineColonne(QWidget* parametri) {
  // What is printed under the summary: the choice of the last run, or that of the settings
  // file when the summary has one.
  CheckBox_StTot =
      CreaControllo<QCheckBox>(parametri, "CheckBox_StTot", QStringLiteral("Stampa Totali"));
  const TestiTotaliRiepilogo testi = CalcolaTestiTotali(colonne_, TotaliRiepilogo());
  RadioGroup_Tot = new platform::GruppoRadio(
      parametri, "RadioGroup_Tot", QStringLiteral("Stampare ..."),
      {QStringLiteral("riepilogo Totali"), QStringLiteral("solo Totale complessivo"),
       testi.VoceSoloTotale, QStringLiteral("elenco Totali")});
  bool stampa = RiepilogoStampaTotaliOk;
  int stampare = RiepilogoStampaTotali;
  if (modo_ != RiepilogoRegistroIva && modo_ != RiepilogoElettronici &&
      QFileInfo::exists(fileImpostazioni_)) {
    stampa = impostazioni_.StampaTotali;
    stampare = impostazioni_.StampareTotali;
  }
  CheckBox_StTot->setChecked(stampa);
  RadioGroup_Tot->ImpostaItemIndex(std::clamp(stampare, 0, 3));
  RadioGroup_Tot->setVisible(stampa);
  connect(CheckBox_StTot, &QCheckBox::toggled, this,
          [this](bool spuntata) { RadioGroup_Tot->setVisible(spuntata); });
  CheckBox_col = CreaControllo<QCheckBox>(
      parametri, "CheckBox_col", QStringLiteral("Modifica larghezza colonne in modo automatico"));
  connect(CheckBox_col, &QCheckBox::clicked, this, [this] {
    // Only the grids whose widths are not saved are fitted.
    for (const int g : {0, 2})
      if (MarcaColonne(*GrigliaLarghezze(g)) != 1) AdattaGrigliaOra(g);
  });

  // The column-order editor; StringGrid_Aus of the designed window is the list of the
  // headers in the default order, taken before any custom order applies.
  intestazioniPredefinite_ =
      ImpostaColonneRiepilogo(tipo_, modo_, OpzioniRiep.RiepIvaOk).Intestazioni;
  GroupBox_ClOrd = CreaControllo<QGroupBox>(
      parametri, "GroupBox_ClOrd",
      QString::fromUtf8(" Personalizza l’ordine delle colonne del riepilogo "));
  Panel_ClOrd = CreaControllo<QWidget>(GroupBox_ClOrd, "Panel_ClOrd");
  StringGrid_ClOrd = new platform::Griglia(Panel_ClOrd, "StringGrid_ClOrd", 2, 2, 1, 0);
  StringGrid_ClOrd->ImpostaSelezioneRiga(true);
  StringGrid_ClOrd->setMinimumHeight(160);
  Button_ClSu = CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClSu", QStringLiteral("Su"));
  Button_ClGiu = CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClGiu", QString::fromUtf8("Giù"));
  Button_ClDef =
      CreaControllo<QPushButton>(Panel_ClOrd, "Button_ClDef", QStringLiteral("Ripristina"));
  Button_Agg =
      CreaControllo<QPushButton>(Panel_ClOrd, "Button_Agg", QStringLiteral("Rivisualizza"));
  platform::LayoutFinestra(
      Panel_ClOrd, {StringGrid_ClOrd,
                    LayoutRiga({Button_ClSu, Button_ClGiu, Button_ClDef, Elastico{}, Button_Agg})});
  Panel_ClOrd->layout()->setContentsMargins(0, 0, 0, 0);
  platform::LayoutFinestra(GroupBox_ClOrd, {CheckBox_ClPers, Panel_ClOrd});
  ImpostaOrdineColonne(impostazioni_.OrdineColonne);
  // "N." takes 12% of the editor's width, "Colonna" the rest.
  StringGrid_ClOrd->viewport()->installEventFilter(
      new AlRidimensionamento(StringGrid_ClOrd, [this] {
        InizioLarghCol(StringGrid_ClOrd->viewport()->width());
        StringGrid_ClOrd->ImpostaLarghezzaColonna(0, LarghColFraz(0.12));
        StringGrid_ClOrd->ImpostaLarghezzaColonna(1, LarghColResto());
      }));
  connect(Button_ClSu, &QPushButton::clicked, this, [this] { SpostaColonna(false); });
  connect(Button_ClGiu, &QPushButton::clicked, this, [this] { SpostaColonna(true); });
  connect(Button_ClDef, &QPushButton::clicked, this, [this] { ImpostaOrdineColonne(QString()); });
  connect(Button_Agg, &QPushButton::clicked, this, &TFormRiepil::Button_AggClick);
  connect(StringGrid_ClOrd, &platform::Griglia::currentCellChanged, this,
          [this](int, int, int, int) { AggiornaEditorOrdine(); });
  connect(StringGrid_ClOrd, &QAbstractItemView::clicked, this, [this] { AggiornaEditorOrdine(); });
  connect(CheckBox_ClPers, &QCheckBox::clicked, this, [this] {
    AggiornaEditorOrdine();
    AggiornaComandi();
  });
}

void TFormRiepil::AggiornaEditorOrdine() {
  Panel_ClOrd->setVisible(CheckBox_ClPers->isChecked());
  const int r = StringGrid_ClOrd->currentRow();
  Button_ClSu->setEnabled(r > 1);
  Button_ClGiu->setEnabled(r >= 1 && r < StringGrid_ClOrd->rowCount() - 1);
}

void TFormRiepil::ImpostaOrdineColonne(const QString& testo) {
  impostazioni_.OrdineColonne = testo;
  const int conta = static_cast<int>(intestazioniPredefinite_.size());
  const std::vector<int> numeri = OrdineColonneEditor(testo, conta);
  platform::ModelloGriglia& m = StringGrid_ClOrd->Modello();
  m.ImpostaColonne(2);
  m.ImpostaRighe(std::max(conta, 2));
  m.Svuota(0, 0);
  m.ImpostaCella(0, 0, QStringLiteral("N."));
  m.ImpostaCella(1, 0, QStringLiteral("Colonna"));
  for (std::size_t k = 0; k < numeri.size(); ++k) {
    const int riga = static_cast<int>(k) + 1;
    m.ImpostaCella(0, riga, QString::number(numeri[k]));
    m.ImpostaCella(1, riga, intestazioniPredefinite_.value(numeri[k]));
  }
  if (StringGrid_ClOrd->currentRow() < 1 && conta > 1) StringGrid_ClOrd->setCurrentCell(1, 0);
  AggiornaEditorOrdine();
}

QString TFormRiepil::TestoOrdineColonne() const {
  QStringList numeri;
  for (int r = 1; r < StringGrid_ClOrd->rowCount(); ++r) numeri << StringGrid_ClOrd->Cella(0, r);
  return qo::TestoOrdineColonne(numeri);
}

void TFormRiepil::SpostaColonna(bool giu) {
  SpostaRigaGriglia(*StringGrid_ClOrd, giu);
  AggiornaEditorOrdine();
}

void TFormRiepil::Button_AggClick() {
  impostazioni_.OrdineColonne = TestoOrdineColonne();
  // The reload decides the columns again, in the edited order while the custom order is
  // ticked; the column list keeps its ticks by position.
  Button_RivisClick();
  MostraColonneVisibili();
  if (QWidget* documenti = PageControl1->findChild<QWidget*>(QStringLiteral("TabSheet1"))) {
    const int indice = PageControl1->indexOf(documenti);
    if (indice >= 0 && PageControl1->isTabVisible(indice)) PageControl1->setCurrentIndex(indice);
  }
}

void TFormRiepil::RaccogliImpostazioniColonne() {
  impostazioni_.StampaTotali = CheckBox_StTot->isChecked();
  impostazioni_.StampareTotali = std::max(RadioGroup_Tot->ItemIndex(), 0);
  impostazioni_.OrdineColonne = TestoOrdineColonne();
}

bool TFormRiepil::StampaTotaliScelta() const {
  return CheckBox_StTot->isChecked();
}

int TFormRiepil::StampareTotaliScelta() const {
  return std::max(RadioGroup_Tot->ItemIndex(), 0);
}

platform::Griglia* TFormRiepil::GrigliaLarghezze(int griglia) const {
  if (griglia == 1) {
    auto* registro = findChild<PaginaRegistroRiepilogo*>();
    return registro != nullptr ? registro->StringGrid3 : nullptr;
  }
  return griglia == 2 ? JvSg2 : JvSg1v;
}

QString TFormRiepil::NomeLarghezze(int griglia) const {
  const QString nome = NomeImpostazioni();
  return griglia == 1   ? NomeImpostazioniRegistro(nome)
         : griglia == 2 ? NomeImpostazioniDettaglio(nome)
                        : nome;
}

void TFormRiepil::AdattaGrigliaOra(int griglia) {
  platform::Griglia* g = GrigliaLarghezze(griglia);
  if (g == nullptr) return;
  const int ultima = griglia == 0 ? static_cast<int>(RigheMostrate().size()) : g->rowCount() - 1;
  AdattaGriglia(*g, ultima, intestazioneConta_);
}

void TFormRiepil::LarghezzaAutomatica(int griglia) {
  platform::Griglia* g = GrigliaLarghezze(griglia);
  if (g == nullptr) return;
  CancellaColJvSg(*g, NomeLarghezze(griglia));
  AdattaGrigliaOra(griglia);
}

void TFormRiepil::BloccaEMemorizza(int griglia) {
  platform::Griglia* g = GrigliaLarghezze(griglia);
  if (g == nullptr) return;
  SaveColJvSg(*g, NomeLarghezze(griglia));
}

void TFormRiepil::OttimizzaLarghezze(int griglia) {
  AdattaGrigliaOra(griglia);
}

void TFormRiepil::Button_OptColClick() {
  intestazioneConta_ = !intestazioneConta_;
  if (modo_ == RiepilogoRegistroIva) {
    AdattaGrigliaOra(1);
  } else {
    AdattaGrigliaOra(0);
    AdattaGrigliaOra(2);
  }
}

void TFormRiepil::AggiungiMenuLarghezze(QMenu* menu, int griglia) {
  static const char* const kNomi[3][4] = {
      {"LarghezzaColonne1", "Automatica1", "BloccaeMemorizza1", "Ricalcola1"},
      {"LarghezzaColonne2Reg", "LarghezzaColonneAutomatica2Reg", "BloccaeMemorizza2Reg",
       "Ottimizza1Reg"},
      {"LarghezzaColonneDett", "LarghezzaColonneAutomaticaDett", "BloccaeMemorizzaDett",
       "OttimizzaDett"}};
  const auto& nomi = kNomi[griglia];
  QMenu* sotto = menu->addMenu(QStringLiteral("Larghezza Colonne"));
  sotto->setObjectName(QLatin1String(nomi[0]));
  const auto voce = [&](const char* nome, const QString& testo, auto azione) {
    QAction* a = sotto->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, azione);
  };
  voce(nomi[1], QStringLiteral("Automatica"), [this, griglia] { LarghezzaAutomatica(griglia); });
  voce(nomi[2], QStringLiteral("Blocca e Memorizza"),
       [this, griglia] { BloccaEMemorizza(griglia); });
  voce(nomi[3], QStringLiteral("Ottimizza solo ora"),
       [this, griglia] { OttimizzaLarghezze(griglia); });
}

void TFormRiepil::done(int esito) {
  Timer_AutoRiv->stop();
  SalvaGeometriaForm(*this);
  // The print choice is kept for the next summary.
  RiepilogoStampaTotaliOk = CheckBox_StTot->isChecked();
  RiepilogoStampaTotali = std::max(RadioGroup_Tot->ItemIndex(), 0);
  QDialog::done(esito);
}

}  // namespace qo
