// The FatturaPA writer: 1,000 invoices of 20 rows each written in memory (invoices per second
// in items_per_second; the goal is at least 2,000 a second), and the same written and then
// validated with the official schema when the reference data are beside the checkout.

#include "einvoice/writer/fatturapa_writer.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <vector>

namespace {

constexpr int kFatture = 1000;
constexpr int kRighe = 20;

struct FatturaProva {
  qo::Documento doc;
  qo::DatiFatturaElettronica dati;
};

qo::RecDatiMittenteFE Azienda() {
  qo::RecDatiMittenteFE a;
  a.IdPaeseTrasmittente = a.IdPaese = a.NazioneSede = "IT";
  a.IdCodiceTrasmittente = a.IdCodice = "00743110157";
  a.Denominazione = "Cartoleria Rossi & C. S.r.l.";
  a.IndirizzoSede = "Via Roma 12";
  a.CapSede = "20121";
  a.ComuneSede = "Milano";
  a.ProvinciaSede = "MI";
  return a;
}

const std::vector<FatturaProva>& Fatture() {
  static const std::vector<FatturaProva> fatture = [] {
    std::vector<FatturaProva> v(kFatture);
    for (int n = 0; n < kFatture; ++n) {
      FatturaProva& f = v[static_cast<std::size_t>(n)];
      qo::Rec_TestFatt2v& t = f.doc.Testata.REC;
      t.NumDoc = t.NUM_FATT = n + 1;
      t.ALFN_FATT2 = QString::number(n + 1);
      t.DGG = 15;
      t.DMM = 3;
      t.DAA = 2024;
      t.DestFattNom1 = "Bianchi Forniture S.p.A.";
      t.DestFattInd = "Corso Italia 5";
      t.DestFattCit = "Forlì";
      t.Cap = "47121";
      t.Prov = "FC";
      t.PartitaIva = "IT01234560157";
      double imponibile = 0;
      for (int r = 0; r < kRighe; ++r) {
        qo::Rec_DettFatt2v rec;
        rec.CodArt = QStringLiteral("ART%1").arg(r);
        rec.DSCR = QStringLiteral("Articolo di cancelleria numero %1 & accessori").arg(r);
        rec.UM3 = "pz";
        rec.QTA1 = 1 + r % 5;
        rec.PRZ = 2.5 + r;
        rec.IVA3 = 22;
        imponibile += rec.QTA1 * rec.PRZ;
        f.doc.Righe.Accoda(rec);
      }
      t.ALQ_IVA[1] = 22;
      t.TOTALI_IMP[1] = imponibile;
      t.TOT_IMPONIBILE = imponibile;
      t.TOT_IMPOSTA = imponibile * 0.22;
      t.TOT_FATTURA = imponibile * 1.22;
      f.dati.Ed_CodUf1 = "ABC1234";
      f.dati.Ed_NumInvio1 = QString::number(n + 1);
      f.dati.Ed_ProgrFile1 = QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
      f.dati.RadioButton_UPA6 = false;
      f.dati.RadioButton_Prv6 = true;
    }
    return v;
  }();
  return fatture;
}

void BM_ScritturaFatture(benchmark::State& state) {
  std::vector<FatturaProva> fatture = Fatture();
  qo::RecDatiMittenteFE azienda = Azienda();
  qo::ImpostazioniFatturaXml imp;
  imp.titoloFinestra = QStringLiteral("FatturaProva elettronica");
  qint64 byte = 0;
  for (auto _ : state) {
    for (FatturaProva& f : fatture) {
      const qo::EsitoFatturaXml e = qo::ScriviFatturaXml(f.doc, f.dati, azienda, imp);
      byte += e.xml.size();
      benchmark::DoNotOptimize(e.errori);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFatture);
  state.SetBytesProcessed(byte);
}
BENCHMARK(BM_ScritturaFatture)->Unit(benchmark::kMillisecond);

void BM_ScritturaEValidazioneFatture(benchmark::State& state) {
  const QString xsd = QStringLiteral(QO_ORACOLI_XSD "/Schema_del_file_xml_FatturaPA_v1.2.2.xsd");
  if (!QFileInfo::exists(xsd)) {
    state.SkipWithError("schemi ufficiali assenti");
    return;
  }
  xmlLoadCatalog(QO_ORACOLI_XSD "/catalog.xml");
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.toUtf8().constData());
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  std::vector<FatturaProva> fatture = Fatture();
  qo::RecDatiMittenteFE azienda = Azienda();
  qo::ImpostazioniFatturaXml imp;
  imp.titoloFinestra = QStringLiteral("FatturaProva elettronica");
  int nonValide = 0;
  for (auto _ : state) {
    for (FatturaProva& f : fatture) {
      const qo::EsitoFatturaXml e = qo::ScriviFatturaXml(f.doc, f.dati, azienda, imp);
      xmlDocPtr d = xmlReadMemory(e.xml.constData(), static_cast<int>(e.xml.size()), "f.xml",
                                  nullptr, XML_PARSE_NONET);
      if (!d || xmlSchemaValidateDoc(vc, d) != 0) ++nonValide;
      xmlFreeDoc(d);
    }
  }
  state.counters["non_valide"] = nonValide;
  state.SetItemsProcessed(state.iterations() * kFatture);
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(schema);
}
BENCHMARK(BM_ScritturaEValidazioneFatture)->Unit(benchmark::kMillisecond);

}  // namespace
