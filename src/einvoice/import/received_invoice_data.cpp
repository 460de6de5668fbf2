/*
 * Keeps one small text record for a purchase document and moves it through its three phases.
 * RigheDatiAcqXml and LeggiRigheDatiAcqXml hold the same line layout from the two sides, so they
 * must change together. An update reads the record, changes the fields of its own phase and
 * rewrites the whole file, which is how the other phases survive. The electronic files are stored
 * in the record's own folder, so the record needs only their bare names.
 */
#include "einvoice/import/received_invoice_data.h"

#include "documents/store/document_numbering.h"
#include "einvoice/data/phase_record.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/settings_files.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qo {

namespace {

// Each value takes exactly one line, so a line break left inside one would shift all the values
// after it when the record is read.
QString Ripulito(const QString& s) {
  return TogliControlli(s.trimmed());
}

}  // namespace

QStringList RigheDatiAcqXml(const RecDatiAcqXml& r) {
  QStringList righe{VersioneDatiAcqXml,
                    RigaFlag(r.Fase1),
                    Ripulito(r.Protocollo),
                    Ripulito(r.Numero),
                    Ripulito(r.Data),
                    Ripulito(r.Fornitore),
                    RigaFlag(r.Fase2),
                    Ripulito(r.FileAcquisito),
                    RigaFlag(r.Fase3),
                    Ripulito(r.FileValidazione),
                    Ripulito(r.DataValidazione),
                    RigaFlag(!r.FileXml)};
  for (int i = 0; i < 30; ++i) righe << QString();
  righe << FineDatiAcqXml;
  return righe;
}

RecDatiAcqXml LeggiRigheDatiAcqXml(const QStringList& righe, bool& versioneErrata) {
  RecDatiAcqXml r;
  versioneErrata = righe.value(0).trimmed() != VersioneDatiAcqXml;
  // Counts from 1 like the lines of the file, so riga(2) is righe[1]. QStringList::value gives an
  // empty string beyond the end, so a short record reads as empty texts and phases not done.
  auto riga = [&](int n) { return righe.value(n - 1).trimmed(); };
  r.Fase1 = riga(2) == QLatin1String("1");
  r.Protocollo = riga(3);
  r.Numero = riga(4);
  r.Data = riga(5);
  r.Fornitore = riga(6);
  r.Fase2 = riga(7) == QLatin1String("1");
  r.FileAcquisito = riga(8);
  r.Fase3 = riga(9) == QLatin1String("1");
  r.FileValidazione = riga(10);
  r.DataValidazione = riga(11);
  // An older record without this line (the marker or an empty line in its place) reads as
  // an XML file.
  r.FileXml = riga(12) != QLatin1String("1");
  return r;
}

bool ScriviDatiAcqXml(const QString& percorso, const RecDatiAcqXml& rec) {
  const QByteArray dati = platform::AWindows1252(RigheDatiAcqXml(rec).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  QString motivo;
  if (!platform::SalvaFileIntero(percorso, dati, &motivo)) {
    MostraErrore(QStringLiteral("SalvaIn ") + percorso + QStringLiteral(": ") + motivo);
    return false;
  }
  return true;
}

bool LeggiDatiAcqXml(const QString& percorso, RecDatiAcqXml& rec) {
  // Cleared before anything can fail, so callers that ignore the result go on with an empty record
  // and not with old values.
  rec = RecDatiAcqXml{};
  QByteArray dati;
  if (!platform::EsisteFile(percorso) || !platform::LeggiFileIntero(platform::TrovaPercorso(percorso), dati))
    return false;
  QStringList righe = platform::DaWindows1252(dati).split(QLatin1Char('\n'));
  // Splitting on LF and dropping a final CR accepts records with either line ending.
  for (QString& r : righe)
    if (r.endsWith(QLatin1Char('\r'))) r.chop(1);
  bool errata = false;
  rec = LeggiRigheDatiAcqXml(righe, errata);
  // A wrong tag is reported but does not stop the reading: rec keeps the values and the result is
  // still true.
  if (errata) MostraErrore(QStringLiteral("Versione File Archiviazione Fattura Elettronica Acquisti errato"));
  return true;
}

// Writes only the phase 1 fields, so what rec already holds for phases 2 and 3 is kept.
void CompilaFase1Acq(const Documento& doc, RecDatiAcqXml& rec) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  rec.Fase1 = true;
  rec.Protocollo = QString::number(doc.Numero);
  rec.Numero = NumeroDocStampa(t);
  rec.Data = FormattaData(t.DGG, t.DMM, t.DAA);
  rec.Fornitore = t.DestFattNom1;
}

QString PreparaDatiAcqXml(const Documento& doc) {
  const QString cartella = CartellaAnnoFE(doc.Anno);
  // mkpath also succeeds when the folder is already there, so the empty result means a real
  // failure.
  if (!QDir().mkpath(cartella)) {
    MostraErrore(QStringLiteral("Nella creazione della cartella ") + cartella);
    return QString();
  }
  return NomeFileFasiDoc(doc, cartella);
}

bool RegistraAcquisizioneXml(const Documento& doc, const QString& xmlDecodificato,
                             const QString& fileOrigine) {
  QByteArray xml;
  if (!platform::LeggiFileIntero(xmlDecodificato, xml)) {
    MostraErrore(QStringLiteral("Impossibile leggere il file ") + xmlDecodificato);
    return false;
  }
  return RegistraAcquisizioneXmlDati(doc, xml, fileOrigine);
}

// The record is written last, after the copies: when a copy fails, the function leaves before
// ScriviDatiAcqXml and the record on disk still shows the earlier state.
bool RegistraAcquisizioneXmlDati(const Documento& doc, const QByteArray& xmlDecodificato,
                                 const QString& fileOrigine) {
  const QString record = PreparaDatiAcqXml(doc);
  if (record.isEmpty()) return false;
  RecDatiAcqXml rec;
  // With no record yet, rec stays empty and a first one is started; with one, its phase 3 data are
  // carried over.
  LeggiDatiAcqXml(record, rec);
  CompilaFase1Acq(doc, rec);
  const QString cartella = QFileInfo(record).absolutePath();
  auto scrivi = [&](const QByteArray& dati, const QString& nome) {
    const QString destinazione = cartella + QLatin1Char('/') + nome;
    QString motivo;
    if (!platform::SalvaFileIntero(destinazione, dati, &motivo)) {
      MostraErrore(QStringLiteral("Impossibile copiare il file in ") + destinazione + QStringLiteral(": ") + motivo);
      return false;
    }
    return true;
  };
  auto copia = [&](const QString& sorgente, const QString& nome) {
    QByteArray dati;
    if (!platform::LeggiFileIntero(sorgente, dati)) {
      MostraErrore(QStringLiteral("Impossibile leggere il file ") + sorgente);
      return false;
    }
    return scrivi(dati, nome);
  };
  const QString nomeXml = doc.Testata.REC.nf_Xml + QStringLiteral(".xml");
  if (!scrivi(xmlDecodificato, nomeXml)) return false;
  QString ultimo = nomeXml;
  const QString nomeOrigine = QFileInfo(fileOrigine).fileName();
  // The source is copied only if it exists, has a different name from the decoded XML and is not
  // already the file at the destination. With nf_Xml "A_1" and source "A_1.xml.p7m", the folder
  // gets A_1.xml and then A_1.xml.p7m, and the record names the second. With source "A_1.xml" only
  // the decoded XML is written.
  if (!fileOrigine.isEmpty() && QFileInfo::exists(fileOrigine) && nomeOrigine != nomeXml &&
      QFileInfo(fileOrigine).absoluteFilePath() != QFileInfo(cartella + QLatin1Char('/') + nomeOrigine).absoluteFilePath()) {
    if (!copia(fileOrigine, nomeOrigine)) return false;
    ultimo = nomeOrigine;
  } else if (!fileOrigine.isEmpty() && nomeOrigine != nomeXml && QFileInfo::exists(fileOrigine)) {
    ultimo = nomeOrigine;  // already in the year folder
  }
  rec.Fase2 = true;
  rec.FileAcquisito = ultimo;
  rec.FileXml = true;
  return ScriviDatiAcqXml(record, rec);
}

// Phases 1 and 2 done with file a.xml give "1-2||a.xml|"; an empty record gives "|||".
QString TestoFasiAcq(const RecDatiAcqXml& r) {
  QStringList fasi;
  if (r.Fase1) fasi << QStringLiteral("1");
  if (r.Fase2) fasi << QStringLiteral("2");
  if (r.Fase3) fasi << QStringLiteral("3");
  return fasi.join(QLatin1Char('-')) + QStringLiteral("||") + r.FileAcquisito + QLatin1Char('|');
}

QString TestoFasiAcq(const Documento& doc) {
  RecDatiAcqXml rec;
  const QString record = NomeFileFasiDoc(doc, CartellaAnnoFE(doc.Anno));
  LeggiDatiAcqXml(record, rec);
  return TestoFasiAcq(rec);
}

DatiConservazioneAcquisto DatiConservazioneAcq(const Documento& doc) {
  DatiConservazioneAcquisto d;
  d.record = PreparaDatiAcqXml(doc);
  RecDatiAcqXml rec;
  const bool esiste = !d.record.isEmpty() && LeggiDatiAcqXml(d.record, rec);
  // The name is required as well as the phase, because without it the path built below would be
  // the folder itself.
  d.acquisito = esiste && rec.Fase2 && !rec.FileAcquisito.isEmpty();
  if (d.acquisito) d.fileAcquisito = QFileInfo(d.record).absolutePath() + QLatin1Char('/') + rec.FileAcquisito;
  d.validato = esiste && rec.Fase3;
  return d;
}

// The record is read first so that phases 1 and 2 are written back unchanged. The validation file
// is not copied here, only its bare name is kept.
bool RegistraValidazioneAcq(const QString& record, const QString& fileValidazione) {
  RecDatiAcqXml rec;
  LeggiDatiAcqXml(record, rec);
  rec.Fase3 = true;
  rec.DataValidazione = OggiPc().toString(QStringLiteral("dd/MM/yyyy"));
  rec.FileValidazione = QFileInfo(fileValidazione).fileName();
  return ScriviDatiAcqXml(record, rec);
}

}  // namespace qo
