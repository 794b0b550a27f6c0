"""Particle descriptions in the particle-designer XML plist format."""

COMMON = {
    'angleVariance': 0.0, 'blendFuncSource': 770, 'blendFuncDestination': 1,
    'configName': '', 'emitterType': 0, 'gravityx': 0.0, 'gravityy': 0.0,
    'maxRadius': 0.0, 'maxRadiusVariance': 0.0, 'minRadius': 0.0, 'minRadiusVariance': 0.0,
    'radialAccelVariance': 0.0, 'radialAcceleration': 0.0, 'rotatePerSecond': 0.0,
    'rotatePerSecondVariance': 0.0, 'rotationEnd': 0.0, 'rotationEndVariance': 0.0,
    'rotationStart': 0.0, 'rotationStartVariance': 0.0, 'sourcePositionVariancex': 0.0,
    'sourcePositionVariancey': 0.0, 'sourcePositionx': 0.0, 'sourcePositiony': 0.0,
    'tangentialAccelVariance': 0.0, 'tangentialAcceleration': 0.0,
    'finishParticleSizeVariance': 0.0, 'startParticleSizeVariance': 0.0,
}


def colour(prefix, r, g, b, a, var=(0.0, 0.0, 0.0, 0.0)):
    d = {}
    for key, val, v in zip(('Red', 'Green', 'Blue', 'Alpha'), (r, g, b, a), var):
        d['%sColor%s' % (prefix, key)] = val
        d['%sColorVariance%s' % (prefix, key)] = v
    return d


PARTICLES = {
    # a short sparkle where a tool finished its work
    'Tool_Completion_Particle.plist': dict(
        textureFileName='Tool_Completion_Particle.png', maxParticles=60, duration=0.35,
        emitterType=0, particleLifespan=0.9, particleLifespanVariance=0.3, angle=90.0,
        angleVariance=180.0, speed=220.0, speedVariance=60.0, gravityy=-250.0,
        startParticleSize=34.0, startParticleSizeVariance=10.0, finishParticleSize=6.0,
        rotationStart=0.0, rotationStartVariance=90.0, rotationEnd=360.0,
        **colour('start', 1.0, 0.9, 0.3, 1.0, (0.0, 0.1, 0.3, 0.0)),
        **colour('finish', 1.0, 0.5, 0.8, 0.0)),
    # a bigger celebration burst of hearts in the middle of the screen
    'PhaseCompleteParticle.plist': dict(
        textureFileName='PhaseCompleteParticle.png', maxParticles=220, duration=0.8,
        emitterType=0, particleLifespan=2.2, particleLifespanVariance=0.6, angle=90.0,
        angleVariance=180.0, speed=420.0, speedVariance=120.0, gravityy=-380.0,
        radialAcceleration=-40.0, tangentialAcceleration=20.0, tangentialAccelVariance=40.0,
        sourcePositionVariancex=120.0, sourcePositionVariancey=40.0,
        startParticleSize=44.0, startParticleSizeVariance=14.0, finishParticleSize=18.0,
        rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=270.0, rotationEndVariance=90.0,
        **colour('start', 1.0, 0.45, 0.7, 1.0, (0.1, 0.4, 0.3, 0.0)),
        **colour('finish', 1.0, 0.9, 0.4, 0.0, (0.0, 0.1, 0.4, 0.0))),
    # A continuous spray of water drops from the shower head. The level turns
    # the system by -70 degrees (70 anticlockwise) and scales it by 0.8, so in
    # the system's own space the water leaves at 225 degrees (on screen: down
    # and to the right, from the head's face to where the baby is rinsed,
    # some 245 points away) and gravity points at 200 degrees (on screen:
    # straight down).
    'shower_view1_particle.plist': dict(
        textureFileName='shower_view1_particle.png', maxParticles=200, duration=-1.0,
        emitterType=0, particleLifespan=0.66, particleLifespanVariance=0.06, angle=225.0,
        angleVariance=7.0, speed=470.0, speedVariance=30.0, gravityx=-282.0, gravityy=-103.0,
        sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
        startParticleSize=20.0, startParticleSizeVariance=5.0, finishParticleSize=15.0,
        blendFuncDestination=771,
        **colour('start', 0.35, 0.72, 1.0, 1.0, (0.05, 0.05, 0.0, 0.0)),
        **colour('finish', 0.6, 0.86, 1.0, 0.55)),
}


def plist_text(values):
    d = dict(COMMON)
    d.update(values)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for key in sorted(d):
        v = d[key]
        lines.append('    <key>%s</key>' % key)
        if isinstance(v, str):
            lines.append('    <string>%s</string>' % v)
        elif isinstance(v, int):
            lines.append('    <integer>%d</integer>' % v)
        else:
            lines.append('    <real>%s</real>' % repr(float(v)))
    lines += ['</dict>', '</plist>', '']
    return '\n'.join(lines)
