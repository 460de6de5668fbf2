// The summary window's print of its list, of the commission listing and of the period
// analysis, and the analysis of the values of one column ("Analisi").

#include "document_summaries/summary_tools.h"
#include "document_summaries/summary_window.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/windows/dialogs/long_description.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>

#include <algorithm>

namespace qo {

void TFormRiepil::StampaRiepilogoMostrato(bool conEmail) {
  DatiStampaRiepilogo dati;
  // The columns as the list shows them: "N." when its column is shown, then the ticked ones.
  if (!JvSg1v->verticalHeader()->isHidden()) dati.colonne.push_back(0);
  for (int c = 1; c < colonne_.Conta(); ++c)
    if (!JvSg1v->isColumnHidden(JvSg1v->Modello().ColonnaVista(c))) dati.colonne.push_back(c);
  dati.totali = StampaTotaliScelta();
  dati.stampareTotali = StampareTotaliScelta();
  dati.testiTotali = TestiTotali();
  for (const QLabel* l : {Label_TotProvvg1, Label_TotProvvg2})
    if (l != nullptr) dati.altriTotali << l->text();
  const int tipo = tipo_;
  // The counterpart of a row's document, quietly: a counterpart that is not found leaves the
  // print without a recipient.
  dati.anagrafica = [tipo](const RigaRiepilogo& r, RecArchivio*& archivio) -> ELEM* {
    archivio = nullptr;
    if (r.Numero <= 0 || r.Anno <= 0) return nullptr;
    std::optional<Documento> doc = LeggiDocumento(tipo, r.Anno, r.Bollettario, r.Numero);
    if (!doc || !AccessoDocumento(doc->Testata.REC)) return nullptr;
    archivio = DocDiVendita(tipo) ? ArchivioClienti : ArchivioFornitori;
    if (archivio == nullptr) return nullptr;
    CercaAnagraficaDoc(*doc, archivio, doc->Testata.REC.NOMECLIFATT, false);
    return archivio->PElemtr;
  };
  StampaRiepilogo(colonne_, RigheMostrate(), tipo_, windowTitle(), conEmail, dati,
                  configurazioneStampa_);
}

void TFormRiepil::StampaAnalisi() {
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += QStringLiteral("Analisi ") + windowTitle();
  const auto voce = [](const platform::GruppoRadio* g) {
    const int i = g->ItemIndex();
    return i >= 0 && i < g->Conta() ? g->Voci()[i].trimmed() : QString();
  };
  // The line under the title tells which values and which periods.
  SvuotaNoteStampa();
  AggiungiNoteStampa(QStringLiteral("Valori ") + voce(RadioGroup2) +
                     QStringLiteral(" divisi per ") + voce(RadioGroup1));
  if (!SalvaNoteStGraf(u'1')) return;
  InsiemeColonne importi;
  for (int c = 1; c < JvSg3->columnCount(); ++c) importi.set(static_cast<std::size_t>(c));
  if (configurazioneAnalisi_.trimmed().isEmpty())
    configurazioneAnalisi_ = QStringLiteral("SSSSSSSSSSSSSSS");
  StampaGrigliaTesto(TabellaDaGriglia(*JvSg3), 29, 0, -1, 0, JvSg3->rowCount() - 1, 0,
                     InsiemeColonne(), importi, InsiemeColonne(), true, configurazioneAnalisi_,
                     titolo, true, false);
}

void TFormRiepil::AnalizzaColonna() {
  if (JvSg_Anal == nullptr) return;
  platform::CursoreAttesaGuardia attesa;
  const int colonna = std::clamp(JvSg1v->currentColumn(), 0, std::max(colonne_.Conta() - 1, 0));
  platform::ModelloGriglia& a = JvSg_Anal->Modello();
  platform::AggiornamentoGriglia aggiornamento(*JvSg_Anal);
  a.Svuota(0, 1);
  a.ImpostaCella(0, 0, QStringLiteral("N."));
  a.ImpostaCella(1, 0, colonne_.Conta() > 0 ? colonne_.Intestazioni[colonna] : QString());
  a.ImpostaCella(2, 0, QStringLiteral("Ripetizioni"));
  // Each distinct text (compared exactly) in order of first appearance, with its count.
  QHash<QString, int> righe;
  QStringList testi;
  std::vector<int> ripetizioni;
  const int ultima = static_cast<int>(mostrate_.size());
  for (int r = 1; r <= ultima; ++r) {
    const QString testo = JvSg1v->Cella(colonna, r);
    const auto trovata = righe.constFind(testo);
    if (trovata != righe.constEnd()) {
      ++ripetizioni[static_cast<std::size_t>(*trovata)];
      continue;
    }
    righe.insert(testo, static_cast<int>(testi.size()));
    testi << testo;
    ripetizioni.push_back(1);
  }
  // Room for every entry and a few empty rows after them.
  const int servono = static_cast<int>(testi.size()) + 1;
  if (a.Righe() < servono + 2) a.ImpostaRighe(servono + 29);
  for (int k = 0; k < testi.size(); ++k) {
    a.ImpostaCella(0, k + 1, QString::number(k + 1));
    a.ImpostaCella(1, k + 1, testi[k]);
    a.ImpostaCella(2, k + 1, QString::number(ripetizioni[static_cast<std::size_t>(k)]));
  }
  const QFontMetrics metrica(JvSg_Anal->font());
  for (int c = 0; c < 3; ++c) {
    int larghezza = 40;
    for (int r = 0; r <= servono && r < a.Righe(); ++r)
      larghezza = std::max(larghezza, metrica.horizontalAdvance(a.Cella(c, r)) + 16);
    JvSg_Anal->ImpostaLarghezzaColonna(c, std::min(larghezza, 400));
  }
}

}  // namespace qo
