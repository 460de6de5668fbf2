#include "retail/sale/sale_print.h"

#include "document_output/batch_output.h"
#include "documents/store/document.h"
#include "documents/store/document_totals.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "retail/completion/sale_completion.h"
#include "retail/sale/sale_services.h"
#include "retail/sale/sale_totals.h"
#include "retail/sale/sale_window.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace qo {

TabellaTesto TabellaStampaVendita(const RigheVendita& righe,
                                  const std::array<QString, NumColonneVendita>& titoli) {
  TabellaTesto tabella;
  tabella.colonne = NumColonneVendita;
  tabella.righe.reserve(std::size_t(righe.NumeroRighe()));
  tabella.righe.emplace_back(titoli.begin(), titoli.end());
  for (int r = 1; r < righe.NumeroRighe(); ++r) {
    const CelleRigaVendita& riga = righe.Riga(r);
    QStringList testi(riga.celle.begin(), riga.celle.end());
    testi[0] = righe.TestoNumeroRiga(r);
    tabella.righe.push_back(std::move(testi));
  }
  return tabella;
}

TabellaTesto CompilaTestoVendita(FinestraVendita& f, const QString& maschera) {
  const int usate = ContaRigheUsate(f);
  Vendita v;
  f.LeggiVendita(v, false);
  const TotaliVendita totali = CalcolaTotaliVendita(v);
  const QString numero = TestoNumeroVendita(v.stato);
  const QString data = v.stato.Data.toString(QStringLiteral("dd/MM/yyyy"));
  const bool datiCliente = f.LeggiOpzioni().DatiCliente;
  // Amounts, prices and quantities right-aligned; the small columns centred.
  InsiemeColonne destra, centro;
  for (int k : {KvQuantita, KvSconto, KvPrezzo, KvImporto, KvCosto})
    destra.set(std::size_t(f.Col(k)));
  centro.set(0);
  for (int k = KvAggiuntiva1; k <= KvAggiuntiva12; ++k) centro.set(std::size_t(f.Col(k)));
  centro.set(std::size_t(f.Col(KvIva)));
  centro.set(std::size_t(f.Col(KvUm)));
  const int ultimaColonna = NumColonneVendita - 2;

  // The text print's source: the rows with their titles, numbers and "New" marks.
  TabellaTesto tabella = TabellaStampaVendita(f.Righe(), f.TitoliColonne());
  ScriviCopieAnteprima(ParametriEditor.CopieStampa, ParametriEditor.SpazioInizialeStampa, [&] {
    ScriviRigaAnteprima(f.Finestra().Titolo);
    ScriviRigaAnteprima();
    ScriviRigaAnteprima(QString::fromUtf8(EtichettaNumeroVendita) + QLatin1Char(' ') + numero +
                        QStringLiteral(" del ") + data + QStringLiteral(" - ") +
                        v.stato.Riferimento + QStringLiteral(" - ") + v.stato.Citta);
    ScriviRigaAnteprima();
    if (datiCliente) {
      QString prefisso;
      PrefissoDataStampa(prefisso);
      ScriviRigaAnteprima(prefisso);
      ScriviRigaAnteprima(QStringLiteral("Cliente: ") + v.stato.Riferimento);
      ScriviRigaAnteprima(QString(9, QLatin1Char(' ')) + v.stato.Cap + QLatin1Char(' ') +
                          v.stato.Citta + QLatin1Char(' ') + v.stato.Provincia);
      ScriviRigaAnteprima(QStringLiteral(" "));
      ScriviRigaAnteprima(QStringLiteral(" "));
    }
    AnteprimaGrigliaColonne(tabella, 0, ultimaColonna, 0, usate, 0, InsiemeColonne(), destra,
                            centro, true, maschera);
    if (ParametriEditor.LunghezzaMinimaStampa >= usate + 1)
      for (int r = usate; r < ParametriEditor.LunghezzaMinimaStampa; ++r) ScriviRigaAnteprima();
    ScriviRigaChiusura();
    ScriviRigaAnteprima(QStringLiteral("Totale: ") + ComponiTestiTotaliVendita(totali).Totale);
  });
  return tabella;
}

void TestataStampaVendita(const StatoVendita& s, const TotaliVendita& totali,
                          const QString& numeroTesto, Rec_TestFatt2v& t) {
  t.DestFattNom1 = s.Riferimento;
  t.DestFattInd = s.Indirizzo;
  t.DestFattCit = s.Citta;
  t.Prov = s.Provincia;
  t.Cap = s.Cap;
  t.Zona = s.Zona;
  t.NUM_FATT = std::int32_t(s.Numero);
  t.ALFN_FATT2 = numeroTesto;
  if (s.Data.isValid()) {
    t.DGG = std::uint16_t(s.Data.day());
    t.DMM = std::uint16_t(s.Data.month());
    t.DAA = std::uint16_t(s.Data.year());
  }
  t.TOT_IMPONIBILE = totali.Imponibile;
  // The VAT summary by rate, so that the module prints the taxable and VAT of each rate. The
  // module print takes any VAT beyond the summary's lines for the VAT of gift rows and prints it
  // as "Omaggio": the VAT total is therefore the summary's VAT, each rate's VAT rounded as a
  // document rounds it (the sale's unrounded total differs from it by less than a cent a
  // rate), plus the VAT of any rate beyond the four lines.
  double imposta = 0;
  for (int i = 1; i <= NumLineeIvaDoc; ++i) {
    t.ALQ_IVA[i] = totali.CodiceIva[std::size_t(i - 1)];
    t.TOTALI_IMP[i] = totali.ImponibileIva[std::size_t(i - 1)];
    imposta += ImportoIvaLinea(t, i);
  }
  if (totali.ImpostaOltreRiepilogo != 0)
    imposta += ArrotondaPerCodice(CodFormatoImporti, true, totali.ImpostaOltreRiepilogo);
  t.TOT_IMPOSTA = imposta;
  t.TOT_SCONTOF = totali.Sconto;
  t.TOT_NON_SOGG = totali.Esente;
  t.TOT_FATTURA = s.TotaleVendita;
  // A tax code has 16 characters; anything shorter is a VAT number.
  if (s.CodiceFiscale.size() >= 16)
    t.CodiceFisc = s.CodiceFiscale;
  else
    t.PartitaIva = s.CodiceFiscale;
}

Documento DocumentoStampaVendita(FinestraVendita& f) {
  f.AggiornaTotali();
  Vendita v;
  f.LeggiVendita(v, false);
  const TotaliVendita totali = CalcolaTotaliVendita(v);
  if (ArchivioClienti != nullptr) ArchivioClienti->PElemtr = nullptr;
  if (ArchivioFornitori != nullptr) ArchivioFornitori->PElemtr = nullptr;
  Documento doc;
  doc.Tipo = TipoDocVenditaBanco;
  doc.Anno = v.stato.Data.isValid() ? v.stato.Data.year() : 0;
  doc.Numero = std::int32_t(v.stato.Numero);
  TestataStampaVendita(v.stato, totali, TestoNumeroVendita(v.stato), doc.Testata.REC);
  RigheDocumento righe;
  GrigliaInRighe(f, false, righe);
  for (ARTC& riga : righe) {
    const Rec_DettFatt2v& r = riga.REC;
    ARTC& nodo = doc.Righe.Accoda(r);
    nodo.Importo3 = r.QTA1 * r.PRZ * FattoreSconti(r.SC1, r.SC2, r.SC_3);
  }
  return doc;
}

QString PercorsoModuloVendita(const FinestraVendita& f) {
  const QString nome = NomeModuloVendita(f);
  return nome.trimmed().isEmpty() ? QString() : PercorsoModulo(nome);
}

}  // namespace qo
