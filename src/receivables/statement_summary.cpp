#include "receivables/statement_summary.h"

#include "receivables/statement_printing.h"
#include "receivables/statements_ledger.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "receivables/statement_grid.h"
#include "registry/tables/grid_helpers.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace qo {

namespace {

using platform::CreaControllo;

QString Importo(double v, bool vuotoSeZero) {
  return FormattaNumero(CodFormatoEstrattiConto, vuotoSeZero, v);
}

}  // namespace

TotaliRiepilogoEC RiempiGrigliaRiepilogoEC(platform::Griglia& griglia,
                                           const QList<VoceRiepilogoEC>& voci, bool subtotali) {
  TotaliRiepilogoEC t;
  griglia.setRowCount(std::max<int>(100, int(voci.size()) + 1));
  platform::AggiornamentoGriglia blocco(griglia);
  griglia.Modello().Svuota(1, 0);
  const int segno = SegnoSaldoEC();
  double corrente = 0.0;
  for (int r = 1; r < griglia.rowCount(); ++r) griglia.ImpostaCella(0, r, QString::number(r));
  for (int i = 0; i < voci.size(); ++i) {
    const VoceRiepilogoEC& v = voci.at(i);
    const int r = i + 1;
    griglia.ImpostaCella(1, r, v.Nome);
    griglia.ImpostaCella(2, r, Importo(v.Dare, true));
    griglia.ImpostaCella(3, r, Importo(v.Aver, true));
    t.dare += v.Dare;
    t.avere += v.Aver;
    if (!subtotali) {
      griglia.ImpostaCella(4, r, Importo((v.Aver - v.Dare) * segno, true));
    } else if (v.Nome.contains(QStringLiteral("Totali ---> Dare "))) {
      griglia.ImpostaCella(4, r, Importo(corrente, false));
      corrente = 0.0;
    } else if (v.Dare != 0.0 || v.Aver != 0.0) {
      corrente += segno * (v.Aver - v.Dare);
      griglia.ImpostaCella(4, r, Importo(corrente, false));
    }
  }
  t.saldo = (t.avere - t.dare) * segno;
  return t;
}

void MostraRiepilogoEstrattiConto(const QString& paginaHelp, bool subtotali) {
  Q_UNUSED(paginaHelp);
  QDialog finestra;
  finestra.setObjectName(QStringLiteral("TFormRpEstC"));
  QString caption;
  PrefissoCaption(QStringLiteral("Riepilogo Estratti Conto"), caption);
  finestra.setWindowTitle(caption);
  auto* griglia = new platform::Griglia(&finestra, "JvSg", 5, 100, 1, 1);
  griglia->Modello().ImpostaRiga(0, {QStringLiteral("N."), QStringLiteral("Nome"),
                                     QStringLiteral("Dare"), QStringLiteral("Avere"),
                                     QStringLiteral("Saldo")});
  const int larghezze[5] = {50, 520, 120, 120, 120};
  for (int c = 0; c < 5; ++c) griglia->ImpostaLarghezzaColonna(c, larghezze[c]);
  for (int c : {2, 3, 4}) griglia->ImpostaAllineamento(c, Qt::AlignRight);
  griglia->ImpostaModifica(false);
  ImpostaAspettoGriglia(*griglia);
  const TotaliRiepilogoEC t = RiempiGrigliaRiepilogoEC(*griglia, RiepilogoEC, subtotali);
  auto* label2 = CreaControllo<QLabel>(&finestra, "Label2",
                                       Importo(t.dare, false) + QStringLiteral("   ") +
                                           Importo(t.avere, false) + QStringLiteral("      ") +
                                           Importo(t.saldo, false));
  auto* stampa = CreaControllo<QPushButton>(&finestra, "BitBtn_Stampa", QStringLiteral("Stampa"));
  auto* chiudi = CreaControllo<QPushButton>(&finestra, "BitBtn1", QStringLiteral("Chiudi"));
  QObject::connect(chiudi, &QPushButton::clicked, &finestra, &QDialog::accept);
  QObject::connect(stampa, &QPushButton::clicked, &finestra, [&] {
    QStringList righe{finestra.windowTitle(), QString()};
    for (int r = 1; r <= RiepilogoEC.size(); ++r)
      righe << griglia->Cella(1, r).leftJustified(60).left(60) + griglia->Cella(2, r).rightJustified(14) +
                   griglia->Cella(3, r).rightJustified(14) + griglia->Cella(4, r).rightJustified(14);
    righe << QString() << QStringLiteral("Totali: ") + label2->text();
    StampaRigheEstrattoConto(righe, finestra.windowTitle());
  });
  platform::LayoutFinestra(
      &finestra,
      {griglia,
       platform::LayoutRiga({CreaControllo<QLabel>(&finestra, "Label1", QStringLiteral("Totali: ")),
                             label2, platform::Elastico{}, stampa, chiudi})});
  finestra.resize(1000, 600);
  platform::MostraModale(finestra);
  LiberaRiepilogoEC();
}

}  // namespace qo
