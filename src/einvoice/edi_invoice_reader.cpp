#include "einvoice/edi_invoice_reader.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/values/field_queries.h"

namespace qo {

namespace {

// Standard field numbers of the counterpart registries that the reader compares.
constexpr int CampoNome1 = 1;
constexpr int CampoNome2 = 2;
constexpr int CampoCodicePuntoVendita = 8;
constexpr int CampoPartitaIva = 9;
constexpr int CampoCodiceFiscale = 10;

// Widths of the numbers of a record.
constexpr int LunghezzaImportoEdi = 16;
constexpr int LunghezzaAliquotaEdi = 7;

// The shortest whole record of each kind the reader takes numbers from: up to the end of its
// last number, which the writer always fills (numbers are written with all their digits).
// A shorter record was cut: its numbers would be read wrong or as 0.
int LunghezzaMinimaRecordEdi(const QString& tag) {
  if (tag == QStringLiteral("BGM")) return 158;  // the date at 151
  if (tag == QStringLiteral("PAT")) return 42;   // the amount at 27
  if (tag == QStringLiteral("DET")) return 237;  // the price at 222
  if (tag == QStringLiteral("TAX")) return 51;   // the rate at 45
  if (tag == QStringLiteral("ALD")) return 73;   // the rate at 67
  if (tag == QStringLiteral("IVA")) return 67;   // the taxable amount at 52
  if (tag == QStringLiteral("TMA")) return 99;   // the document total at 84
  return 0;
}

bool SoloCifreEdi(const QString& testo) {
  if (testo.isEmpty()) return false;
  for (QChar c : testo)
    if (c < u'0' || c > u'9') return false;
  return true;
}

QString NormaleEdi(const QString& testo) {
  return PulisciTesto(testo).toUpper();
}

// The state of the reading of one file.
struct LetturaEdi {
  explicit LetturaEdi(Documento& d) : doc(d) {}
  Documento& doc;
  RecArchivio* anagrafica = nullptr;
  bool errore = false;
  bool rigaDettaglio = false;  // a "DET" was read: "DES", "TAX" and "ALD" have a row
  QString ultimoNumeroDdt;
  QString ultimaDataDdt;
  int riepiloghiIva = 0;
  QString recordIgnoti = QStringLiteral("-");
  QString corrispondenze;
  QString danno;  // the first record found cut short, for the message

  Rec_TestFatt2v& T() { return doc.Testata.REC; }

  // INVOIC value k (1..10) into the additional answer that the settings assign to it.
  void Valore(int k, const QString& testo) {
    const QString campo = EstraiCampoN(corrispondenze, k).trimmed();
    if (campo.isEmpty()) return;
    const int b = ConvertiInteroAvvisa(campo);
    if (b >= 1 && b <= NumDomandeDoc) T().RISPOSTE3[static_cast<std::size_t>(b)] = testo;
  }

  void Bgm(const QString& r) {
    const QString destinatario = CampoEdi(r, 57, 35);
    const QString qualificatore = CampoEdi(r, 92, 4);
    if (!destinatario.isEmpty() || !qualificatore.isEmpty())
      Valore(9, destinatario + QStringLiteral(" $ ") + qualificatore);
    // The alphanumeric number, and the printed number taken from its digits (the document
    // number when it has none), as ImpostaNumeroAlfa sets them on the current header.
    T().ALFN_FATT2 = CampoEdi(r, 116, 35);
    const int numero = NumeroDaTestoAlfa(T().ALFN_FATT2).toInt();
    T().NUM_FATT = numero != 0 ? numero : T().NumDoc;
    T().DAA = static_cast<std::uint16_t>(Intero(r, 151, 4));
    T().DMM = static_cast<std::uint16_t>(Intero(r, 155, 2));
    T().DGG = static_cast<std::uint16_t>(Intero(r, 157, 2));
    T().NotaCreditoOk = CampoEdi(r, 110, 6).toUpper() == QStringLiteral("NOTACC");
  }

  int Intero(const QString& r, int p, int n) {
    const QString testo = CampoEdi(r, p, n);
    if (testo.isEmpty()) return 0;
    if (!SoloCifreEdi(testo)) {
      errore = true;
      TestoNumeroErrato = testo;
      return 0;
    }
    return testo.toInt();
  }

  void Nai(const QString& r, bool& nuovo) {
    const QString nome = CampoEdi(r, 24, 70);
    // The name goes into the two lines cut after the last blank within 45 characters.
    constexpr int LunghezzaPrimaRiga = 45;
    if (nome.size() <= LunghezzaPrimaRiga) {
      T().DestFattNom1 = nome;
      T().DestFattNom2.clear();
    } else {
      const qsizetype blank = nome.left(LunghezzaPrimaRiga).lastIndexOf(u' ');
      const qsizetype taglio = blank > 0 ? blank + 1 : LunghezzaPrimaRiga;
      T().DestFattNom1 = nome.left(taglio).trimmed();
      T().DestFattNom2 = nome.mid(taglio).trimmed();
    }
    T().DestFattInd = CampoEdi(r, 94, 70);
    T().DestFattCit = CampoEdi(r, 164, 35);
    T().Prov = CampoEdi(r, 199, 9);
    T().Cap = CampoEdi(r, 208, 9);
    T().PartitaIva = CampoEdi(r, 220, 35);
    T().CodiceFisc = CampoEdi(r, 290, 35);

    // An empty VAT number, tax code or name matches nothing: it would pick the first
    // element that lacks the same field.
    const QString partitaIva = NormaleEdi(T().PartitaIva);
    const QString codiceFiscale = NormaleEdi(T().CodiceFisc);
    const QString nomeCercato = NormaleEdi(nome);
    const ELEM* trovato = nullptr;
    auto cerca = [&](auto uguale) {
      for (const ELEM* e = anagrafica->PE; e != nullptr && trovato == nullptr; e = e->Psucc)
        if (uguale(e)) trovato = e;
    };
    if (!partitaIva.isEmpty())
      cerca([&](const ELEM* e) {
        return NormaleEdi(TestoCampoElementoNum(anagrafica, e, CampoPartitaIva)) == partitaIva;
      });
    if (trovato == nullptr && !codiceFiscale.isEmpty())
      cerca([&](const ELEM* e) {
        return NormaleEdi(TestoCampoElementoNum(anagrafica, e, CampoCodiceFiscale)) ==
               codiceFiscale;
      });
    if (trovato == nullptr && !nomeCercato.isEmpty())
      cerca([&](const ELEM* e) {
        return NormaleEdi(TestoCampoElementoNum(anagrafica, e, CampoNome1) + QLatin1Char(' ') +
                          TestoCampoElementoNum(anagrafica, e, CampoNome2)) == nomeCercato;
      });
    if (trovato != nullptr) {
      T().NOMECLIFATT = trovato->CodiceInt;
      nuovo = false;
    } else {
      nuovo = true;
    }
  }

  void Pat(const QString& r) {
    // A due date that is not a whole yyyymmdd date would be stored as it stands.
    const QString data = CampoEdi(r, 7, 8);
    if (!data.isEmpty() && (data.size() != 8 || !SoloCifreEdi(data))) {
      errore = true;
      TestoNumeroErrato = data;
    }
    QString& scadenze = T().sScadDoc;
    if (scadenze.size() < 3) {
      scadenze = QStringLiteral("000|");
      Valore(1, CampoEdi(r, 53, 35));
      Valore(2, CampoEdi(r, 123, 35));
      const QStringList banca = CampoEdi(r, 88, 35).split(u'-');
      for (int i = 0; i < 3; ++i) Valore(4 + i, banca.value(i).trimmed());
    }
    const int numero = scadenze.left(3).toInt() + 1;
    scadenze = QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0')) + scadenze.mid(3) +
               FormattaCampo(DataEdi(r, 7)) + FormattaCampo(ImportoStd(ImportoEdi(r, 27, errore)));
  }

  void Det(const QString& r) {
    auto* riga = new ARTC;
    AzzeraRiga(*riga);
    riga->REC.CodArt = CampoEdi(r, 92, 35);
    riga->REC.QTA1 = ImportoEdi(r, 184, errore);
    riga->REC.UM3 = CampoEdi(r, 181, 3);
    riga->REC.PRZ = ImportoEdi(r, 222, errore);
    AccodaRiga(doc.Righe, riga);
    rigaDettaglio = true;
  }

  ARTC* UltimaRiga() const { return rigaDettaglio ? doc.Righe.Coda : nullptr; }

  void Nad(const QString& r) {
    const QString numero = CampoEdi(r, 220, 35);
    const QString data = DataEdi(r, 255);
    if (numero.isEmpty() && data.isEmpty()) return;
    if (numero == ultimoNumeroDdt && data == ultimaDataDdt) return;
    CercaElementoPerDueCampi(anagrafica, CampoEdi(r, 24, 70), CampoNome1, CampoNome2);
    ultimoNumeroDdt = numero;
    ultimaDataDdt = data;
    QString descrizione = QStringLiteral("DDT N.") + numero + QStringLiteral(" del ") + data +
                          QLatin1Char(';');
    if (anagrafica->PElemtr != nullptr)
      descrizione += QStringLiteral(" PV ") +
                     TestoCampoElementoNum(anagrafica, anagrafica->PElemtr, CampoCodicePuntoVendita);
    auto* riga = new ARTC;
    AzzeraRiga(*riga);
    riga->REC.DSCR = descrizione;
    InserisciPrimaDellUltima(doc.Righe, riga);
  }

  void Alt(const QString& r) {
    const QString tipo = CampoEdi(r, 4, 3).toUpper();
    const QString codice = CampoEdi(r, 45, 6).toUpper();
    const double importo = ImportoEdi(r, 51, errore);
    const double aliquota = AliquotaEdi(r, 67, errore);
    if (tipo == QStringLiteral("C")) {
      if (codice == QStringLiteral("FG")) {
        T().TrasportoDoc = importo;
        T().TotTrasportoDoc = static_cast<float>(importo);
      } else if (codice == QStringLiteral("VEJ") || codice == QStringLiteral("SER")) {
        T().SPEVARIE = importo;
      } else if (codice == QStringLiteral("FI")) {
        T().SPEBOLLI = importo;
      } else if (GestioneRitenuta && codice == QStringLiteral("X13")) {
        T().TotaleRitAcc = importo;
        T().PercRitAcc = static_cast<float>(aliquota);
      } else if (GestioneRitenuta && codice.isEmpty()) {
        T().TotaleContrb = importo;
        T().PercContrb3 = static_cast<float>(aliquota);
      }
    } else if (tipo == QStringLiteral("A")) {
      if (codice == QStringLiteral("TD")) T().ScontoPercAgg = aliquota;
      if (codice == QStringLiteral("DI")) T().ScontoPerc1 = aliquota;
    }
  }

  void Iva(const QString& r) {
    ++riepiloghiIva;
    // The header holds four summary entries: the further ones are counted and told at the end.
    if (riepiloghiIva > MaxRiepiloghiIvaEdi) return;
    const auto i = static_cast<std::size_t>(riepiloghiIva);
    T().ALQ_IVA[i] = AliquotaEdi(r, 45, errore);
    T().TOTALI_IMP[i] = ImportoEdi(r, 52, errore);
  }

  void Tma(const QString& r) {
    T().TOT_IMPOSTA = ImportoEdi(r, 20, errore);
    T().TOT_IMPONIBILE = ImportoEdi(r, 36, errore);
    T().TotaleMerce = ImportoEdi(r, 52, errore);
    T().TotaleAcconti = ImportoEdi(r, 68, errore);
    T().TOT_FATTURA = ImportoEdi(r, 84, errore);
    if (T().TotaleRitAcc == 0.0 && T().PercRitAcc == 0.0f) {
      T().TotaleRitAcc = ImportoEdi(r, 218, errore);
      // The rate is the withholding over the taxable total; with no taxable total there is
      // none to compute, and the rate stays 0 for the person to set.
      if (T().TotaleRitAcc != 0.0 && T().TOT_IMPONIBILE != 0.0)
        T().PercRitAcc = static_cast<float>(T().TotaleRitAcc / T().TOT_IMPONIBILE * 100.0);
    }
  }

  void Record(const QString& r, bool& nuovo, int numeroRiga) {
    const QString tag = r.left(3).toUpper();
    if (r.size() < LunghezzaMinimaRecordEdi(tag)) {
      if (danno.isEmpty())
        danno = QStringLiteral("riga ") + QString::number(numeroRiga) +
                QStringLiteral(": record ") + tag + QStringLiteral(" troppo corto");
      return;
    }
    if (tag == QStringLiteral("BGM")) {
      Bgm(r);
    } else if (tag == QStringLiteral("NAS")) {
      // the supplier: the user's own company
    } else if (tag == QStringLiteral("NAI")) {
      Nai(r, nuovo);
    } else if (tag == QStringLiteral("FTX")) {
      Valore(3, CampoEdi(r, 7, 350));
    } else if (tag == QStringLiteral("PAT")) {
      Pat(r);
    } else if (tag == QStringLiteral("DET")) {
      Det(r);
    } else if (tag == QStringLiteral("DES")) {
      if (ARTC* riga = UltimaRiga()) riga->REC.DSCR = CampoEdi(r, 4, 175);
    } else if (tag == QStringLiteral("TAX")) {
      if (ARTC* riga = UltimaRiga()) {
        riga->REC.IVA3 = AliquotaEdi(r, 45, errore);
        if (PrezziIvaInclusa(doc.Tipo)) riga->REC.PRZ *= 1.0 + riga->REC.IVA3 / 100.0;
      }
    } else if (tag == QStringLiteral("ALD")) {
      if (ARTC* riga = UltimaRiga()) {
        const double sconto = AliquotaEdi(r, 67, errore);
        riga->REC.SC1 = CampoEdi(r, 4, 3).toUpper() == QStringLiteral("C") ? -sconto : sconto;
      }
    } else if (tag == QStringLiteral("NAD")) {
      Nad(r);
    } else if (tag == QStringLiteral("FTT")) {
      Valore(8, CampoEdi(r, 7, 350));
    } else if (tag == QStringLiteral("ALT")) {
      Alt(r);
    } else if (tag == QStringLiteral("IVA")) {
      Iva(r);
    } else if (tag == QStringLiteral("TMA")) {
      Tma(r);
    } else {
      recordIgnoti += tag + QLatin1Char('-');
    }
  }
};

}  // namespace

QString CampoEdi(const QString& record, int posizione, int lunghezza) {
  if (posizione < 1 || posizione > record.size()) return QString();
  return PulisciTesto(record.mid(posizione - 1, lunghezza));
}

double ImportoEdi(const QString& record, int posizione, bool& errore) {
  const QString campo = record.mid(posizione - 1, LunghezzaImportoEdi);
  if (PulisciTesto(campo).isEmpty()) return 0.0;
  // A number cut by the end of the record has lost its last digits.
  if (campo.size() < LunghezzaImportoEdi) {
    errore = true;
    TestoNumeroErrato = campo;
    return 0.0;
  }
  const QChar segno = campo.at(0);
  QString cifre = campo;
  if (segno == u'-' || segno == u'+' || segno == u' ') cifre = campo.mid(1);
  cifre = PulisciTesto(cifre);
  if (!SoloCifreEdi(cifre)) {
    errore = true;
    TestoNumeroErrato = campo;
    return 0.0;
  }
  const double valore = static_cast<double>(cifre.toLongLong()) / 1000.0;
  return segno == u'-' ? -valore : valore;
}

double AliquotaEdi(const QString& record, int posizione, bool& errore) {
  const QString cifre = CampoEdi(record, posizione, LunghezzaAliquotaEdi);
  if (cifre.isEmpty()) return 0.0;
  if (cifre.size() < LunghezzaAliquotaEdi || !SoloCifreEdi(cifre)) {
    errore = true;
    TestoNumeroErrato = cifre;
    return 0.0;
  }
  return static_cast<double>(cifre.toLongLong()) / 10000.0;
}

QString DataEdi(const QString& record, int posizione) {
  const QString testo = CampoEdi(record, posizione, 8);
  if (testo.size() != 8 || !SoloCifreEdi(testo)) return testo;
  return testo.mid(6, 2) + QLatin1Char('/') + testo.mid(4, 2) + QLatin1Char('/') + testo.left(4);
}

bool LeggiFileEdi(Documento& doc, RecArchivio* anagrafica, bool& nuovo, const QString& nomeFile) {
  if (anagrafica == nullptr) return false;
  doc.Testata = TestataDocNuova();
  doc.RiepilogoIvaIncompleto = false;  // a new header has no totals yet
  doc.Righe.Libera();
  TestoNumeroErrato.clear();
  nuovo = false;

  QStringList righe;
  if (!platform::LeggiRigheTesto(nomeFile, righe)) {
    Avvisa(QStringLiteral("File [") + nomeFile + QStringLiteral("] non trovato"));
    return false;
  }

  LetturaEdi lettura(doc);
  lettura.anagrafica = anagrafica;
  lettura.corrispondenze =
      TracciatoEdiInvoic.trimmed().isEmpty() ? CorrispondenzeInvoicPredefinite : TracciatoEdiInvoic;
  doc.Testata.REC.sScadDoc.clear();
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const QString record = PulisciTesto(righe[i]);
    if (!record.isEmpty()) lettura.Record(record, nuovo, static_cast<int>(i + 1));
  }

  SegnalaDatiErrati(lettura.errore, QStringLiteral("Importazione: ") + nomeFile);
  if (lettura.errore || !lettura.danno.isEmpty()) {
    // A damaged file gives no document: one read in part would be saved with wrong amounts.
    MostraErrore(QStringLiteral("Il file ") + nomeFile + QStringLiteral(" \u00E8 danneggiato") +
                 (lettura.danno.isEmpty()
                      ? QString()
                      : QStringLiteral(" (") + lettura.danno + QLatin1Char(')')) +
                 QStringLiteral(": il documento non \u00E8 stato importato"));
    doc.Testata = TestataDocNuova();
    doc.Righe.Libera();
    nuovo = false;
    return false;
  }
  if (lettura.riepiloghiIva > MaxRiepiloghiIvaEdi)
    Avvisa(QStringLiteral("Il file ") + nomeFile + QStringLiteral(" contiene ") +
           QString::number(lettura.riepiloghiIva) +
           QStringLiteral(" riepiloghi IVA: sono importati solo i primi ") +
           QString::number(MaxRiepiloghiIvaEdi) + QStringLiteral(", gli altri sono ignorati"));
  if (lettura.recordIgnoti.size() > 2)
    Avvisa(QStringLiteral("Vi sono dei record non importati: ") + lettura.recordIgnoti);
  return true;
}

}  // namespace qo
