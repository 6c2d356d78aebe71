#include <charconv>
#include <cstdio>
#include <string>

#include "alignment/RefineAlignment.h"
#include "cli/Commands.h"
#include "document/MessageTexts.h"
#include "interaction/AlignmentFile.h"
#include "interaction/RigidMatrix.h"

namespace {

Vector3 Negated(const Vector3& v) {
    return Vector3(-v.x, -v.y, -v.z);
}

// Six significant digits, with a '.' whatever the locale.
std::string Figure(double value) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, result.ptr);
}

void PrintReport(const AlignmentReport& report) {
    std::printf("rms: %s\n", Figure(report.rms).c_str());
    std::printf("overlap: %s\n", Figure(report.overlap).c_str());
    std::printf("iterations: %d\n", report.iterations);
}

// The --initial matrix, or the identity; false, with the message printed,
// when the file cannot be read or holds no rigid matrix.
bool ReadInitialMatrix(const std::string& path, Matrix4& matrix) {
    if (path.empty()) {
        matrix = Matrix4::Identity();
        return true;
    }
    std::string error;
    if (!LoadAlignmentFile(path, matrix, error)) {
        if (error == kCouldNotOpenFileMessage) {
            std::fprintf(stderr, "tornesk-export: %s %s\n", error.c_str(), path.c_str());
        } else {
            std::fprintf(stderr, "tornesk-export: %s: %s: %s\n", path.c_str(),
                         kNotAnAlignmentMatrixMessage, error.c_str());
        }
        return false;
    }
    if (!IsRigidMatrix(matrix)) {
        std::fprintf(stderr, "tornesk-export: %s: %s: %s\n", path.c_str(),
                     kNotAnAlignmentMatrixMessage, kNotRigidMatrixMessage);
        return false;
    }
    return true;
}

void PrintFailure(const char* message) {
    std::fprintf(stderr, "tornesk-export: %s\n", message);
}

}  // namespace

// The first scan is held centred, as the viewer holds it: the aligner works
// on the centred points, and the matrices in the files, which act on the
// file's coordinates, are turned into and out of that frame with the centroid.
ExitCode RunAlign(const CommandLine& commandLine, const DocumentData& data,
                  const DocumentData* second) {
    Matrix4 initial;
    if (!ReadInitialMatrix(commandLine.initialPath, initial)) {
        return ExitCode::FileFailed;
    }
    const Vector3& centroid = data.m_firstCloudCentroid;
    const Matrix4 start = initial * Matrix4::Translation(centroid);
    const AlignmentReport report = RefineAlignment(
        AlignmentScan(data.m_pCloud),
        AlignmentScan(second->m_pCloud, second->m_firstCloudCentroid, second->m_pMesh),
        RigidTransformOf(start));
    switch (report.status) {
        case AlignmentStatus::TooFewPoints:
            PrintFailure(kTooFewPointsToAlignMessage);
            return ExitCode::NotAligned;
        case AlignmentStatus::NotEnoughOverlap:
            PrintReport(report);
            PrintFailure(kScansDoNotOverlapMessage);
            return ExitCode::NotAligned;
        case AlignmentStatus::Cancelled:  // no progress callback: cannot happen
        case AlignmentStatus::Converged:
        case AlignmentStatus::IterationLimit:
            break;
    }
    const Matrix4 result = MatrixOf(report.transform) * Matrix4::Translation(Negated(centroid));
    ExportFailure failure;
    const ExportResult written = SaveAlignmentFile(commandLine.alignPath, result, &failure);
    if (written != ExportResult::Written) {
        std::fprintf(stderr, "tornesk-export: %s\n",
                     DescribeExportResult(written, failure).c_str());
        return ExitCode::FileFailed;
    }
    PrintReport(report);
    if (report.freeDirections > 0) {
        std::fprintf(stderr, "tornesk-export: ");
        std::fprintf(stderr, kAlignmentFreeDirectionsMessage, report.freeDirections);
        std::fputc('\n', stderr);
    }
    if (report.status == AlignmentStatus::IterationLimit) {
        std::fprintf(stderr, "tornesk-export: ");
        std::fprintf(stderr, kAlignmentDidNotConvergeMessage, report.iterations);
        std::fputc('\n', stderr);
        return ExitCode::NotAligned;
    }
    return std::fflush(stdout) == 0 ? ExitCode::Done : ExitCode::FileFailed;
}
