#include "document_summaries/summary_exports.h"

#include "document_output/batch_output.h"
#include "document_output/filconad_settings.h"
#include "document_summaries/document_summaries.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/files/document_lookups.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "einvoice/accountant/accountant_export.h"
#include "einvoice/data/phase_record.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/tables/file_helpers.h"

#include <map>
#include <set>
#include <tuple>

namespace qo {

namespace {

// Widths of the Filconad summary record.
constexpr int LunghezzaRecordFilconad = 249;
constexpr int LarghezzaCodice = 17;
constexpr int LarghezzaNumero = 7;
constexpr int LarghezzaAlfanumerico = 15;
constexpr int LarghezzaImporto = 13;
constexpr int LarghezzaAliquota = 3;
constexpr int NumeroBlocchiIva = 5;  // four VAT lines and a last one always empty

QString Spazi(int n) {
  return QString(n, QLatin1Char(' '));
}

QString CellaRiepilogo(const SchemaColonneRiep& c, ColonnaRiep tipo, const RigaRiepilogo& r) {
  return TestoCellaRiepilogo(c, tipo, r);
}

// An amount in hundredths, zero-padded on the left to 13 digits.
QString ImportoFilconad(double valore) {
  return AllineaZeri(FormattaCentesimi(valore), LarghezzaImporto);
}

// A VAT rate in tenths of a percent, zero-padded to 3 digits. The rate is the one the tax is
// computed with: a stored code of 100 or more (a rate with a special VAT kind) folds below 100,
// which also keeps the field within its three digits.
QString AliquotaFilconad(double codice) {
  return AllineaZeri(FormattaDecimi(NormalizzaPerc(codice)), LarghezzaAliquota);
}

// One VAT block: taxable, rate, five blanks, tax.
QString BloccoIvaFilconad(double aliquota, double imponibile) {
  return ImportoFilconad(imponibile) + AliquotaFilconad(aliquota) + Spazi(5) +
         ImportoFilconad(NormalizzaPerc(aliquota) * imponibile / 100.0);
}

// A code of the retail chain: the first field of a "|" list (supplier and cooperative codes),
// right-aligned in its width.
QString CodiceFilconad(const QString& testo) {
  return AllineaDestra(testo.section(QLatin1Char('|'), 0, 0), LarghezzaCodice);
}

// The year of a "Data" cell; 0 for a blank cell (the date reader would give the working year).
int AnnoCellaData(const QString& testo) {
  return testo.trimmed().isEmpty() ? 0 : AnnoDaTesto(testo);
}

// The year of a row's document: its store's year, or the year of its "Data" cell.
int AnnoRiga(const SchemaColonneRiep& c, const RigaRiepilogo& r) {
  return r.Anno > 0 ? r.Anno : AnnoCellaData(CellaRiepilogo(c, ColonnaRiep::Data, r));
}

}  // namespace

QString NomeFileFilconadRiepilogo() {
  const QString nome = QStringLiteral("FILCONAD-") +
                       QStringLiteral("%1").arg(AnnoLavoro, 4, 10, QLatin1Char('0')) +
                       QLatin1Char('-') + InteroDueCifre(MeseLavoro) + QLatin1Char('-') +
                       InteroDueCifre(GiornoLavoro) + QStringLiteral(".txt");
  return PercorsoInCartella(CartellaUscitaDocumenti(), nome);
}

void ScriviRecordFilconad(const Rec_TestFatt2v& t, QStringList& righe) {
  QString record;
  record.reserve(LunghezzaRecordFilconad);
  record += CodiceFilconad(PiuCodiciFornitoreOk ? t.RISPOSTE3[28] : CodiceFornitoreGdo);
  record += AllineaDestra(t.RISPOSTE3[6], LarghezzaCodice);
  if (t.NomeDoc.toUpper().contains(QLatin1String("DEBITO")))
    record += QStringLiteral("ND");
  else
    record += t.NotaCreditoOk ? QStringLiteral("NC") : QStringLiteral("FA");
  record += AllineaZeri(QString::number(t.NUM_FATT), LarghezzaNumero);
  record += NumeroAlfanumerico ? AllineaSinistra(t.ALFN_FATT2, LarghezzaAlfanumerico)
                               : Spazi(LarghezzaAlfanumerico);
  record += QStringLiteral("%1").arg(t.DAA, 4, 10, QLatin1Char('0')) + InteroDueCifre(t.DMM) +
            InteroDueCifre(t.DGG);
  record += ImportoFilconad(t.TOT_FATTURA);
  for (int n = 1; n <= NumLineeIvaDoc; ++n)
    record += BloccoIvaFilconad(t.ALQ_IVA[n], t.TOTALI_IMP[n]);
  for (int n = NumLineeIvaDoc + 1; n <= NumeroBlocchiIva; ++n) record += BloccoIvaFilconad(0, 0);
  righe << record;
}

void EsportaRiepilogoFilconad(const SchemaColonneRiep& colonne,
                              const std::vector<const RigaRiepilogo*>& righe) {
  const QString nome = NomeFileFilconadRiepilogo();
  if (!ConfermaTreParti(QStringLiteral("Confermi esportazione Riepilogo su Filconad \""), nome,
                        QStringLiteral("\"")))
    return;

  // The file is created (or emptied) first, in up to three attempts: another program may
  // hold it for a moment.
  const QString etichetta = QStringLiteral("Filconad ") + nome;
  bool creato = false;
  for (int tentativo = 0; tentativo < 3 && !creato; ++tentativo) {
    creato = platform::SalvaRigheTesto(nome, {});
    creato = ControllaIOScrittura(etichetta) && creato;
  }
  if (!creato) {
    ErroreConSuffisso(QStringLiteral("Scrittura su "), nome);
    return;
  }

  QStringList linee;
  {
    platform::CursoreAttesaGuardia attesa;
    // Each row's document read into a value of its own. The keys of each book are read once:
    // a document cancelled since the list was made (its key freed) has no record, and is not
    // read (the reader would take its freed key for damage).
    std::map<std::pair<int, int>, std::vector<FILEKEY_TESTFATT2f>> chiaviLibri;
    // A document listed on several rows (one per VAT rate) is one invoice: one record, or
    // the chain would count its total several times.
    std::set<std::tuple<int, int, int>> scritti;
    for (const RigaRiepilogo* r : righe) {
      if (r == nullptr) continue;
      if (ConvertiIntero(CellaRiepilogo(colonne, ColonnaRiep::Progr, *r)) <= 0) continue;
      if (AnnoCellaData(CellaRiepilogo(colonne, ColonnaRiep::Data, *r)) <= 0) continue;
      const int anno = AnnoRiga(colonne, *r);
      const int serie =
          IndiceBollettarioDaLettera(CellaRiepilogo(colonne, ColonnaRiep::Bollettario, *r));
      if (scritti.count({anno, serie, r->Numero}) > 0) continue;
      auto libro = chiaviLibri.find({anno, serie});
      if (libro == chiaviLibri.end()) {
        libro = chiaviLibri.emplace(std::pair{anno, serie}, std::vector<FILEKEY_TESTFATT2f>()).first;
        LeggiChiaviArchivio(colonne.Tipo, anno, serie, libro->second);
      }
      const std::vector<FILEKEY_TESTFATT2f>& chiavi = libro->second;
      if (r->Numero <= 0 || r->Numero >= static_cast<int>(chiavi.size()) ||
          chiavi[static_cast<std::size_t>(r->Numero)].STATO1 != 'N')
        continue;
      // A document the store cannot read is reported by the store.
      const std::optional<Documento> doc = LeggiDocumento(colonne.Tipo, anno, serie, r->Numero);
      if (!doc) continue;
      if (doc->Chiave.STATO1 != 'N' || doc->Testata.Stato2 == 'A') continue;
      if (!AccessoDocumento(doc->Testata.REC)) continue;
      ScriviRecordFilconad(doc->Testata.REC, linee);
      scritti.insert({anno, serie, r->Numero});
    }
  }

  // The whole file is written at once; a failed write leaves no file under the name (the
  // empty file made above goes too), so the chain is never handed a file cut short or empty.
  QString motivo;
  const bool scritto = platform::SalvaRigheTesto(nome, linee, &motivo);
  if (!ControllaIOScrittura(etichetta) || !scritto) {
    platform::RimuoviFile(nome);
    ErroreTreParti(QStringLiteral("Scrittura su "), nome,
                   QStringLiteral(" non riuscita: ") + motivo);
    return;
  }
  MostraTradotto(QStringLiteral("Fine scrittura su file"));
}

FileCommercialista RaccogliFileCommercialista(const SchemaColonneRiep& colonne,
                                              const std::vector<const RigaRiepilogo*>& righe) {
  FileCommercialista f;
  // A document listed on several rows (one per VAT rate) is exported once.
  std::set<std::tuple<int, int, int>> visti;
  for (const RigaRiepilogo* r : righe) {
    if (r == nullptr) continue;
    const QString progr = CellaRiepilogo(colonne, ColonnaRiep::Progr, *r);
    if (progr.trimmed().isEmpty()) continue;
    if (!visti.insert({r->Anno, r->Bollettario, r->Numero}).second) continue;
    QString nome = CellaRiepilogo(colonne, ColonnaRiep::DocConservare, *r).trimmed();
    if (nome.isEmpty()) nome = CellaRiepilogo(colonne, ColonnaRiep::DocElettronico, *r).trimmed();
    // The electronic files of a document are in the e-invoice folder of its year, where the
    // summary found them; the export gets the whole path, since a summary over several years
    // lists files of several year folders.
    const QString percorso = PercorsoInCartella(CartellaAnnoFE(AnnoRiga(colonne, *r)), nome);
    const bool trovato = !nome.isEmpty() && platform::EsisteFile(percorso);
    if (!trovato) {
      f.mancanti << progr.trimmed();
      continue;
    }
    const QString data = CellaRiepilogo(colonne, ColonnaRiep::Data, *r);
    const QString serie = CellaRiepilogo(colonne, ColonnaRiep::Bollettario, *r);
    f.numeri += FormattaCampo(progr);
    f.date += FormattaCampo(data);
    f.nomi += FormattaCampo(CellaRiepilogo(colonne, ColonnaRiep::Nome, *r));
    f.files += FormattaCampo(percorso);
    f.serie += FormattaCampo(serie);
    f.prefissi += FormattaCampo(SoloStampabili(QString::number(AnnoCellaData(data)) +
                                               QLatin1Char('-') + serie + QLatin1Char('-') +
                                               RiempiZeriSinistra(progr.trimmed(), 5)) +
                                QLatin1Char('-'));
    ++f.trovati;
  }
  return f;
}

void EsportaPerCommercialista(const SchemaColonneRiep& colonne,
                              const std::vector<const RigaRiepilogo*>& righe, int tipo,
                              int sottoModoFE, const QString& nomeEsportazione) {
  const FileCommercialista f = RaccogliFileCommercialista(colonne, righe);
  if (f.mancanti.size() == 1)
    AvvisaConSuffisso(
        QStringLiteral("Non è stato trovato il file relativo al seguente documento: "),
        f.mancanti.first());
  else if (f.mancanti.size() > 1)
    AvvisaConSuffisso(
        QStringLiteral("Non sono stati trovati i file relativi ai seguenti documenti: "),
        f.mancanti.join(QStringLiteral(" - ")));
  if (f.trovati == 0) {
    MostraTradotto(QStringLiteral("Non è stato trovato alcun file"));
    return;
  }
  QString cartella;
  int conteggio = 0;
  bool apriCartella = false;
  if (EsportaFattureCommercialista(cartella, conteggio, f.serie, apriCartella, nomeEsportazione,
                                   f.prefissi, f.files, f.nomi, f.date, f.numeri, sottoModoFE == 3,
                                   tipo) &&
      apriCartella)
    EsploraCartella(cartella);
}

QString PercorsoFileFERiga(const SchemaColonneRiep& colonne, const RigaRiepilogo& r) {
  const QString nome = NomeFileFERiga(colonne, r);
  if (nome.isEmpty()) return QString();
  const QString cartella = CartellaAnnoFE(AnnoRiga(colonne, r));
  const QString xml = PercorsoConEstensione(cartella, nome, QStringLiteral("xml"));
  if (platform::EsisteFile(xml)) return xml;
  const QString firmato = PercorsoConEstensione(cartella, nome, QStringLiteral("xml.p7m"));
  if (platform::EsisteFile(firmato)) return firmato;
  if (colonne.Posizione(ColonnaRiep::FileXml) <= 0) return PercorsoInCartella(cartella, nome);
  // Neither file: the viewer names the XML it did not find.
  return xml;
}

void AggiungiDocLista(ElemElencoDoc*& lista, int numero, int serie, int anno) {
  auto* voce = new ElemElencoDoc;
  voce->NumDoc = numero;
  voce->Bollettario = serie;
  voce->Anno = anno;
  voce->Succ = lista;
  lista = voce;
}

void EsportaListaDocumenti(const SchemaColonneRiep& colonne,
                           const std::vector<const RigaRiepilogo*>& righe, int tipo,
                           const QString& titolo) {
  // From the last row up, each entry put at the head: the list comes out in row order.
  ElemElencoDoc* lista = nullptr;
  bool errore = false;
  for (auto it = righe.rbegin(); it != righe.rend(); ++it) {
    const RigaRiepilogo* r = *it;
    if (r == nullptr) continue;
    const QString progr = CellaRiepilogo(colonne, ColonnaRiep::Progr, *r);
    if (progr.trimmed().isEmpty()) continue;
    const int numero = ConvertiInteroFlag(progr, errore);
    AggiungiDocLista(
        lista, numero,
        IndiceBollettarioDaLettera(CellaRiepilogo(colonne, ColonnaRiep::Bollettario, *r)),
        AnnoRiga(colonne, *r));
  }
  SegnalaDatiErrati(errore, QStringLiteral("Nella colonna N.Doc del Riepilogo"));
  QString prefisso;
  PrefissoDataStampa(prefisso);
  ServiziRiepiloghi().ApriEsportaRiepilogo(tipo, lista, prefisso + titolo);
  LiberaLista(lista);
}

}  // namespace qo
